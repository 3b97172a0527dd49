/*
 * Carries an ad's new status to the subscribers of a status event.
 */
#pragma once

#include "engine/platform/Event.h"
#include "services/AdStatus.h"

struct AdStatusChangedEventArgs : engine::EmptyEventArgs {
    explicit AdStatusChangedEventArgs(AdStatus status) : Status(status) {}
    AdStatus Status;
};
