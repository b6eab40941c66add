#pragma once
// The component of the follow stack's pooled objects: it only carries their pool type.
#include "game/spawning/Iid.h"
#include "platform/core/Component.h"

class StackObject : public engine::Component, public Iid {
public:
    int32_t id() const override { return id_; }
    void setId(int32_t value) override { id_ = value; }

private:
    int32_t id_ = 0;
};
