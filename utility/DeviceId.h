#pragma once

#include <string>

// The installation's identity: a random version-4 GUID made on first use and kept in the
// preferences under Key, so the same installation always signs in to the same backend account.
// The id is a credential of that account: it is never written to a log or an analytics event.
// Main thread only (it goes through PlayerPrefs).
class DeviceId {
public:
    static constexpr const char* Key = "_deviceId";

    // The stored id; a missing or empty one is replaced by a new id, which is saved at once so a
    // crash before the next save cannot cost the installation its account.
    static std::string Id();
    // Forgets the id: the next read makes a new one (and so a new backend account).
    static void Clear();
    // A new version-4 GUID from the system's secure random source, in lower-case text form.
    static std::string NewGuid();
};
