#pragma once
// The pool type of a pooled object: its index in the object pool's array. The pool sets it on
// every copy it makes; whoever gives the object back reads it to find the right queue.
#include <cstdint>

class Iid {
public:
    virtual ~Iid() = default;
    virtual int32_t id() const = 0;
    virtual void setId(int32_t value) = 0;
};
