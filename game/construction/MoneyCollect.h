#pragma once
// A banknote pile: only the count of banknotes lying on it now. The producer (MoneyCreating) adds
// one per banknote laid and reads it for its limit and its layout; a banknote picked up
// (Banknot) takes one off. It reacts to no collider.
#include <cstdint>

#include "platform/core/Component.h"

class MoneyCollect : public engine::Component {
public:
    int32_t moneyNum = 0;
};
