#pragma once
// The UI pieces the game state writes to.
#include <string>

#include "platform/ui/Text.h"

using TextLabel = engine::ui::Text;

inline void SetLabelText(TextLabel& label, std::string text) { label.SetText(std::move(text)); }
