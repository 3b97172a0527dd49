#pragma once

#include <memory>

#include "engine/sdk/headsetplatform/HeadsetRecords.h"
#include "services/IUser.h"

namespace Tolvane {

// A headset-platform user: its platform name serves as both Name and PlayerId.
class OculusUser : public IUser {
public:
    explicit OculusUser(engine::sdk::HeadsetUser user) : _user(std::move(user)) {}

    std::uint64_t ID() const override { return _user.ID; }
    std::string Name() const override { return _user.OculusID; }
    std::string PlayerId() const override { return _user.OculusID; }

private:
    engine::sdk::HeadsetUser _user;
};

struct OculusUserExtensions {
    static std::shared_ptr<const IUser> ToIUser(const engine::sdk::HeadsetUser& user) {
        return std::make_shared<OculusUser>(user);
    }
};

}  // namespace Tolvane
