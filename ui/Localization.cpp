#include "ui/Localization.h"

std::string Localization::Get(const std::string& key) { return key; }
