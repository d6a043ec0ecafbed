/*
 * Logs a singleton's failed initialisation under a readable type name.
 */
#include "commons/utility/generic_singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"

namespace quellon::Commons::Utility {

void ReportFailedInitialize(const std::type_info& type, const char* what) {
    int status = 0;
    // The demangled name is allocated with malloc, hence the std::free deleter. If status is not
    // zero, the raw type name is logged instead.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    eng::Log::Error(std::string("[GenericSingleton] ") + (status == 0 ? name.get() : type.name()) +
                    " failed to initialise and stays so for the run: " + what);
}

}  // namespace quellon::Commons::Utility
