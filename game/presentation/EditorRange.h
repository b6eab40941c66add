#pragma once
// Checks a tuning value set in a scene against the range it was designed for, with an error
// naming the component, its object and the field.
#include <string>

namespace engine {
class Component;
}

// Throws std::out_of_range "<component> on '<object>': <field> is <value>, expected <min> to <max>"
// when `value` is outside [min, max] or NaN.
void RequireInRange(const engine::Component& owner, const char* component, const char* field, float value, float min,
                    float max);
