/*
 * Plays one level in a headless world and turns many such runs into a text table. PlayLevel sets
 * up a fresh data folder and a seeded world, then lets AutoplayRun play while a ThreatCounter
 * looks at the world after each frame; the result and the counters together fill a RunFigures.
 * LevelTable groups those records by level, keeps idle runs apart from played ones, and prints
 * medians, means and quantiles.
 */
#include "tools/balance/LevelFigures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "actors/Shield.h"
#include "actors/Snowball.h"
#include "apps/snowfight/AutoplayRun.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "player/PlayerController.h"

namespace {

namespace fs = std::filesystem;

// Counts, frame by frame, what the enemies throw and what reaches the player.
class ThreatCounter {
public:
    explicit ThreatCounter(engine::World& world) : m_world(world) {}
    ~ThreatCounter() {
        // The handler captures this, so it has to be withdrawn before the counter goes. PlayLevel
        // declares the counter after the world, so it is destroyed while the world still stands.
        if (m_shield) m_shield->ShieldHit.Unsubscribe(this);
    }

    // The frames before the level (the reward wheel's spin) are heard too: only the level's count.
    void AfterFrame() {
        Game* game = Game::instance.get();
        if (!game || game->gameState != GameState::Game) return;
        WatchShield(*game);
        for (const auto& object : m_world.objects()) {
            const Snowball* ball = object->GetComponent<Snowball>();
            // A ball stays in the world for many frames; the set of instance ids counts it once.
            if (ball && ball->thrownByEnemy) m_seen.insert(object->GetInstanceID());
        }
        if (const WaveData* run = game->CurrentRun()) {
            // Only drops are added, and a gained life just moves the baseline: lives of 3, 2, 3, 1
            // give 1 + 2 = 3 lost.
            if (m_lives >= 0 && run->lives < m_lives) m_livesLost += m_lives - run->lives;
            m_lives = run->lives;
        }
    }

    int enemyBalls() const { return static_cast<int>(m_seen.size()); }
    // The last frame of a lost level resets the run before it can be read: its last lives went.
    int livesLost(bool failed) const { return m_livesLost + (failed ? std::max(m_lives, 0) : 0); }
    int shieldHits() const { return m_shieldHits; }

private:
    void WatchShield(Game& game) {
        // Tried again every frame until the player and the shield exist. Once m_shield is set this
        // returns at once, which keeps the handler from being subscribed twice and counting each
        // hit double.
        if (m_shield || !game.Player()) return;
        m_shield = game.Player()->GetShield();
        if (m_shield) m_shield->ShieldHit.Subscribe(this, [this](const void*, const engine::EmptyEventArgs&) { ++m_shieldHits; });
    }

    engine::World& m_world;
    std::set<int> m_seen;
    Shield* m_shield = nullptr;
    int m_shieldHits = 0;
    // Below zero until the run's lives are first read, so that the first reading is not taken for
    // a loss.
    int m_lives = -1;
    int m_livesLost = 0;
};

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 10, 20, 30, 40
// give 25; no values give -1, which Seconds prints as a dash.
double Median(std::vector<float> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The value that `share` of the sorted values lie below (nearest rank); 0 without values.
int Quantile(std::vector<int> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank is an index from 0: 20 values at one third give 6.67, cut to 6, the seventh
    // smallest, with six values before it. The min below keeps a share of 1 inside the vector.
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

std::string Seconds(double value) {
    if (value < 0.0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

RunFigures PlayLevel(int level, std::uint32_t seed, bool idle, float timeCap) {
    // The process id keeps runs in parallel processes out of each other's folders. Removing the
    // folder first clears what an earlier process with the same id may have left.
    const fs::path data = fs::temp_directory_path() /
                          ("snowfight-balance-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    fs::remove_all(data);
    engine::Application::SetPersistentDataPath(data.string());
    // Has to follow the change of path, so that the preferences come from the new, empty folder
    // and not from the one before.
    engine::PlayerPrefs::Reload();
    RunFigures figures;
    figures.level = level;
    figures.seed = seed;
    figures.idle = idle;
    {
        engine::World world(seed);
        Content::Register(world);
        world.LoadSceneNow(1);
        if (Game* game = Game::instance.get(); game && game->mainCamera) {
            // Nobody looks: the headless screen clear is the costliest part of a frame.
            game->mainCamera->SetClearFlags(engine::CameraClearFlags::Nothing);
        }
        ThreatCounter counter(world);
        AutoplayRun run(world, {level, timeCap, idle}, [](const std::string&) {});
        const AutoplayResult result = run.Play([&counter](double) { counter.AfterFrame(); });
        figures.finished = result.end == AutoplayResult::End::Finished;
        figures.failed = result.end == AutoplayResult::End::Failed;
        figures.time = result.time;
        figures.stars = result.stars;
        figures.score = result.score;
        figures.livesLost = counter.livesLost(figures.failed);
        figures.enemyBalls = counter.enemyBalls();
        // Each lost life counts as one hit on the head, added to the hits the shield caught.
        figures.hitsTaken = counter.shieldHits() + figures.livesLost;
    }
    // The world has ended with the block above, so the folder is removed only after its teardown;
    // a quit request left by the run is cleared for whatever this process does next.
    engine::Application::ClearQuitRequest();
    fs::remove_all(data);
    return figures;
}

std::string LevelTable(const std::vector<RunFigures>& runs) {
    // Holds pointers into runs, which must stay unchanged while the table is built. The map's
    // order sorts the rows by level.
    std::map<int, std::vector<const RunFigures*>> played;
    std::map<int, std::vector<float>> idleLost;
    std::map<int, int> idleRuns;
    for (const RunFigures& run : runs) {
        if (run.idle) {
            idleRuns[run.level] += 1;
            if (run.failed) idleLost[run.level].push_back(run.time);
        } else {
            played[run.level].push_back(&run);
        }
    }
    std::string table =
        "level  finished  median s  stars 1/2/3  lives lost  lost 1+/2+/3+  enemy balls  hits taken  idle lost  idle after s"
        "  score 1/3  score 2/3\n";
    // Rows come from played runs only, so a level with nothing but idle runs gets none. In return
    // each row has at least one run, and the means never divide by zero.
    for (const auto& [level, levelRuns] : played) {
        int finished = 0;
        int stars[4] = {0, 0, 0, 0};
        // Runs that lost at least one, two, three lives: what a level's number of lives decides.
        int losing[4] = {0, 0, 0, 0};
        double lives = 0.0;
        double balls = 0.0;
        double hits = 0.0;
        std::vector<float> times;
        std::vector<int> scores;
        for (const RunFigures* run : levelRuns) {
            // Time, score and stars are taken from finished runs alone, while lives, balls and
            // hits count for failed and timed-out runs too.
            if (run->finished) {
                finished += 1;
                times.push_back(run->time);
                scores.push_back(run->score);
                stars[std::clamp(run->stars, 0, 3)] += 1;
            }
            lives += run->livesLost;
            // The counts are cumulative: a run that lost two lives adds to losing[1] and losing[2]
            // but not to losing[3].
            for (int least = 1; least <= 3; ++least) losing[least] += run->livesLost >= least ? 1 : 0;
            balls += run->enemyBalls;
            hits += run->hitsTaken;
        }
        const double count = static_cast<double>(levelRuns.size());
        char line[240];
        // Indexing idleLost and idleRuns adds an empty entry for a level without idle runs, which
        // then shows as 0/0 and a dash.
        std::snprintf(line, sizeof line,
                      "%5d  %5d/%-2d  %8s  %4d/%d/%-3d  %10.1f  %6d/%d/%-5d  %11.1f  %10.1f  %6d/%-2d  %12s  %9d  %9d\n", level,
                      finished, static_cast<int>(levelRuns.size()), Seconds(Median(times)).c_str(), stars[1], stars[2],
                      stars[3], lives / count, losing[1], losing[2], losing[3], balls / count, hits / count, static_cast<int>(idleLost[level].size()),
                      idleRuns[level], Seconds(Median(idleLost[level])).c_str(), Quantile(scores, 1.0 / 3.0),
                      Quantile(scores, 2.0 / 3.0));
        table += line;
    }
    return table;
}
