/*
 * Gives ad providers a working status event and do-nothing defaults, so that a subclass overrides
 * only what it supports.
 */
#pragma once

#include "services/IAdsProvider.h"

// Base of the ad providers: no ads, never ready, never showing.
class AdsProvider : public IAdsProvider {
public:
    engine::Event<AdStatusChangedEventArgs>& StatusChanged() override { return m_statusChanged; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsReady() override { return false; }
    bool IsShowing() override { return false; }
    void Show(const std::string&) override {}

protected:
    // Subclasses report through this; the sender is the provider itself.
    void OnStatusChanged(const AdStatusChangedEventArgs& e) { m_statusChanged.Raise(this, e); }

private:
    engine::Event<AdStatusChangedEventArgs> m_statusChanged;
};
