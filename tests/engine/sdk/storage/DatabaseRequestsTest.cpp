#include "engine/sdk/storage/DatabaseRequests.h"

#include "tests/engine/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>

namespace engine::sdk {
namespace {

// A request's answer must reach the game at the same frame whether the worker is quick or still
// busy when that frame comes: otherwise a loaded machine plays a different game from the same seed.
struct WorkerPace {
    const char* name;
    bool slow;  // the worker is held until the answer's frame has begun
    int delayFrames;
};

class DatabaseRequestsTest : public testing::TestWithParam<WorkerPace> {
protected:
    test::SdkWorld env;
    DatabaseRequests requests{World::Current().mainThreadQueue(), env.folder.path() / "requests.sqlite3",
                              [](Database&) {}};
};

TEST_P(DatabaseRequestsTest, TheAnswerArrivesAtAFrameFixedByTheRequestNotByTheWorker) {
    const WorkerPace pace = GetParam();
    // Released by the queue run of the frame the answer is due in, just before the answer: a worker
    // held until then is, without any doubt, still busy when that frame begins.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    const Lifetime alive;
    if (pace.slow) {
        AnswerChannel(World::Current().mainThreadQueue(), alive.Watch()).Post(pace.delayFrames, [&release] {
            release.set_value();
        });
    } else {
        release.set_value();
    }
    std::optional<int> answer;
    int answeredAtFrame = -1;
    int frame = 0;
    requests.Submit<int>(
        pace.delayFrames,
        [released](Database&) {
            released.wait();
            return 42;
        },
        [](const std::string&) { return -1; },
        [&](const int& value) {
            answer = value;
            answeredAtFrame = frame;
        });
    if (!pace.slow) requests.WaitIdle();
    for (frame = 1; frame <= pace.delayFrames + 3; ++frame) env.Steps(1);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(answeredAtFrame, 1 + pace.delayFrames);
}

INSTANTIATE_TEST_SUITE_P(Paces, DatabaseRequestsTest,
                         testing::Values(WorkerPace{"FastNoDelay", false, 0}, WorkerPace{"SlowNoDelay", true, 0},
                                         WorkerPace{"FastTwoFrames", false, 2}, WorkerPace{"SlowTwoFrames", true, 2}),
                         [](const testing::TestParamInfo<WorkerPace>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::sdk
