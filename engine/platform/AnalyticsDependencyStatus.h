#pragma once

namespace engine {

// The outcome of the analytics SDK's start-up check; only Available lets it send.
enum class AnalyticsDependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

} // namespace engine
