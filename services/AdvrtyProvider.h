#pragma once

#include "services/AdsProvider.h"

// The provider of a further ad network: no ads, as the base; nothing creates it.
class AdvrtyProvider : public AdsProvider {};
