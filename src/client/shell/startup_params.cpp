/*
 * Looks up launcher parameters by name, telling a call made before init(), which throws, from a
 * parameter that was not passed.
 */
#include "client/shell/startup_params.h"

#include <stdexcept>

namespace brellum::client::shell {

std::optional<std::string> StartupParamsManager::getValue(const std::string& name) const {
    if (!_values) throw std::logic_error("'init' method must be called before!");
    auto it = _values->find(name);
    if (it == _values->end()) return std::nullopt;
    return it->second;
}

} // namespace brellum::client::shell
