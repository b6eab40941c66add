/*
 * Validates one number and turns a failure into an exception that tells a designer where to look.
 */
#include "game/presentation/EditorRange.h"

#include <sstream>
#include <stdexcept>

#include "platform/core/GameObject.h"

void RequireInRange(const engine::Component& owner, const char* component, const char* field, float value, float min,
                    float max) {
    // Both bounds are allowed. NaN fails both comparisons and so reaches the throw.
    if (value >= min && value <= max) return;
    std::ostringstream message;
    message << component << " on '" << owner.gameObject().name << "': " << field << " is " << value << ", expected "
            << min << " to " << max;
    throw std::out_of_range(message.str());
}
