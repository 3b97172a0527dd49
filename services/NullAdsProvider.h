#pragma once

#include "services/AdsProvider.h"

// No ads: a show completes at once, before Show returns.
class NullAdsProvider : public AdsProvider {
public:
    void Initialize() override;
    void Show(const std::string& id) override;
};
