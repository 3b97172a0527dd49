/*
 * Shows or hides the billboards together by switching the object that holds them.
 */
#include "services/BillboardService.h"

#include "engine/core/GameObject.h"

void BillboardService::Initialize(bool enabled) { gameObject().SetActive(enabled); }
