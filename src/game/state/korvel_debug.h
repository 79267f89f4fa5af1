#pragma once

#include <exception>
#include <string_view>

#include "engine/scene/component.h"

namespace holdover {

// Debug logging that is compiled out of the game; what should reach the log goes to platform/log.h.
class KorvelDebug : public Component {
public:
    static void Log(std::string_view, ObjectRef = {}) {}
    static void LogWarning(std::string_view, ObjectRef = {}) {}
    static void LogError(std::string_view, ObjectRef = {}) {}
    static void LogError(const std::exception&, ObjectRef) {}
    static void LogException(const std::exception&) {}
};

}  // namespace holdover
