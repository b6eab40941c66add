#pragma once
// Required fields and the one way a missing one is reported.
//
// A component field that its builder must fill (a settings asset, another component, a template)
// and left unset is a wiring mistake of the code that built the scene, never something a player
// can cause. Components check such fields in Awake (which runs after the builder, since scenes
// and prefabs are built inside a build scope) with RequireSet, and accessors that may meet the
// field unset later use the same call. The report is one line:
//
//     "<Component> on '<object>': <field> is not set"
//
// thrown as WiringError, which main turns into one line on stderr and exit code 1.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Component;

class WiringError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The readable class name of a component ("PlayerController", "ObserverSystem::Subject").
std::string TypeName(const Component& component);

// Throws WiringError "<Component> on '<object>': <problem>", for wiring mistakes that are not one
// unset field (a template without the component its user needs, a missing parent).
[[noreturn]] void ReportWiring(const Component& component, std::string_view problem);

// Throws WiringError naming the component's class, its object and `field`. `detail` (optional)
// is appended after a comma: what needed the field.
[[noreturn]] void ReportUnset(const Component& component, std::string_view field, std::string_view detail = {});

// Reports `field` unset when `value` tests false (a null pointer, an empty Ref or Prefab).
template <class T>
void RequireSet(const Component& component, const T& value, std::string_view field, std::string_view detail = {}) {
    if (!value) ReportUnset(component, field, detail);
}

}  // namespace engine
