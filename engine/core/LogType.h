/*
 * Classifies log messages and gives each kind a lowercase printable name.
 */
#pragma once

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

} // namespace engine
