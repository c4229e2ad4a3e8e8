/*
 * Declares a pure interface of two state queries and two sends; its virtual destructor allows
 * deletion through a base pointer.
 */
#pragma once

#include "game/hypercasual/Analytics.h"

namespace Vornik::HyperCasual {

// What Analytics hands its events to.
class IAnalyticsSdkWrapper {
public:
    virtual ~IAnalyticsSdkWrapper() = default;

    virtual bool Initializing() const = 0;
    virtual bool Ready() const = 0;
    virtual void SendEvent(const Analytics::Event& event) = 0;
    virtual void SendUserProperty(const Analytics::UserProperty& property) = 0;
};

} // namespace Vornik::HyperCasual
