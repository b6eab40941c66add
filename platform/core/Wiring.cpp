/*
 * Turns a wiring mistake into a one-line WiringError. ReportUnset only words the problem and
 * passes it to ReportWiring, which adds the component's class and object name and throws.
 */
#include "platform/core/Wiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

void ReportWiring(const Component& component, std::string_view problem) {
    throw WiringError(TypeName(component) + " on '" + component.gameObject().name + "': " + std::string(problem));
}

void ReportUnset(const Component& component, std::string_view field, std::string_view detail) {
    std::string problem = std::string(field) + " is not set";
    if (!detail.empty()) problem += ", " + std::string(detail);
    ReportWiring(component, problem);
}

}  // namespace engine
