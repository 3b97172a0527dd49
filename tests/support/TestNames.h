#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// Names each case of a parameterised suite after its parameter's `name` field, for the last
// argument of INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace test_support
