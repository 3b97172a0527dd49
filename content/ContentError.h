#pragma once

#include <stdexcept>

// A broken packaged asset, named with its file and entry; raised while a scene is built.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
