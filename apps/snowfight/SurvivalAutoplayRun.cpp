/*
 * Runs one survival game frame by frame and reports on it. Play installs the input source, starts
 * the run through the hub and repeats PlayFrame until it returns false; Outcome then builds the
 * result before the game is told to quit. After each step ReportChanges compares the hub's
 * counters with the copies kept from the frame before and writes a line where they differ. The
 * members hold the state of a single run and are not reset, so each run needs its own object.
 */
#include "apps/snowfight/SurvivalAutoplayRun.h"

#include <cstdio>

#include "actors/Gun.h"
#include "apps/snowfight/AutoPlayer.h"
#include "apps/snowfight/StillInput.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Checkpoint.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"

namespace {

// The values pass through C varargs, so strings must be given as c_str(). Text beyond 319 bytes is
// cut.
std::string Format(const char* format, auto... values) {
    char line[320];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

std::string NameOf(const Game& game, int n) {
    const Checkpoint* checkpoint = game.CheckpointAt(n);
    return checkpoint ? checkpoint->checkPointName : std::string();
}

constexpr int kSettleFrames = 60;
constexpr int kFinishedScreen = 4;

// Checkpoint mode counts as part of the run whatever the game state is, so choosing the next
// checkpoint does not end it.
bool UnderWay(const Game& game) { return game.gameState == GameState::Game || game.inCheckpointMode; }

}  // namespace

SurvivalAutoplayRun::SurvivalAutoplayRun(engine::World& world, Settings settings, Report report)
    : m_world(world), m_settings(settings), m_report(std::move(report)) {}

SurvivalAutoplayRun::~SurvivalAutoplayRun() = default;

SurvivalResult SurvivalAutoplayRun::Play(const AfterFrame& afterFrame) {
    m_world.Step(FrameTime);
    Game* game = Game::instance.get();
    if (!game || !game->survivalMode || game->CheckpointCount() == 0) {
        m_report("the loaded scene plays no survival");
        SurvivalResult result;
        result.end = SurvivalResult::End::NoSurvival;
        return result;
    }
    if (m_settings.idle) {
        engine::Input::SetSource(std::make_shared<StillInput>());
    } else {
        m_player = std::make_shared<AutoPlayer>(AutoPlayer::ThrowOf(*game));
        engine::Input::SetSource(m_player);
    }
    // Read before the run starts, because Outcome compares the final score with the best from
    // before it.
    m_bestBefore = game->Data.survivalScore;
    game->currentCheckpoint = 0;
    game->InitSurvival();
    m_report(Format("survival started, best score so far %d", m_bestBefore));
    ReportCheckpointStart(*game);
    // Gives Outcome a record to read even if the very first frame ends the run.
    if (const WaveData* run = game->CurrentRun()) m_lastRun = *run;
    // The frame that ends the run, or reaches the time cap, gets no `afterFrame` call, since
    // PlayFrame has already returned false.
    while (PlayFrame()) {
        if (afterFrame) afterFrame(m_played);
    }
    // The result screen says how the run ended once its fade is over.
    for (int frame = 0; !m_playing && frame < kSettleFrames; ++frame) m_world.Step(FrameTime);
    const SurvivalResult result = Outcome();
    m_report(Describe(result));
    // Quitting comes after Outcome, which still reads the checkpoint, the screen index and the
    // unlocked count from the hub.
    if (Game* hub = Game::instance.get()) hub->QuitGame();
    return result;
}

bool SurvivalAutoplayRun::PlayFrame() {
    m_world.Step(FrameTime);
    m_played += FrameTime;
    Game* game = Game::instance.get();
    const WaveData* run = game ? game->CurrentRun() : nullptr;
    // With no hub or run record the loop stops but m_playing stays true, so the result is
    // NotFinished.
    if (!run) return false;
    ReportChanges(*game);
    if (!UnderWay(*game)) {
        m_playing = false;
        return false;
    }
    // Copied only while the run is under way, so the ending frame leaves the previous frame's
    // record in place.
    m_lastRun = *run;
    return m_played < m_settings.timeCap;
}

void SurvivalAutoplayRun::ReportCheckpointStart(const Game& game) {
    const Checkpoint* checkpoint = game.CheckpointAt(game.currentCheckpoint);
    if (!checkpoint) return;
    m_report(Format("%6.1f s  checkpoint %d of %d \"%s\": %d wave%s of %d, an attempt every %.2f s", m_played,
                    game.currentCheckpoint + 1, game.CheckpointCount(), checkpoint->checkPointName.c_str(),
                    checkpoint->numberOfWaves, checkpoint->numberOfWaves == 1 ? "" : "s", checkpoint->waveAmount,
                    checkpoint->nextSpawnTime));
}

// A line for each wave cleared, each checkpoint offered, each move and each checkpoint started,
// and the counters every ten game seconds.
void SurvivalAutoplayRun::ReportChanges(Game& game) {
    // Only increases are added, so the total survives a counter that starts over: going 5, 0, 2
    // adds 5, then nothing, then 2, for 7 kills.
    if (game.survivalEnemiesKilled > m_killsShown) m_kills += game.survivalEnemiesKilled - m_killsShown;
    m_killsShown = game.survivalEnemiesKilled;
    const Checkpoint* checkpoint = game.CheckpointAt(game.currentCheckpoint);
    const int waves = checkpoint ? checkpoint->numberOfWaves : 0;
    // A wave counter that falls back is stored without a line, ready for the next rise.
    if (game.survivalCurrentWave > m_wave) {
        m_report(Format("%6.1f s  wave %d of %d cleared", m_played, game.survivalCurrentWave, waves));
    }
    m_wave = game.survivalCurrentWave;
    // The index must still match the last one seen, meaning the move has not happened yet. At
    // index 0 this reports checkpoint 1 cleared and checkpoint 2 offered; m_offered keeps it to
    // one line per offer.
    if (game.inCheckpointMode && !m_offered && game.currentCheckpoint == m_checkpoint) {
        m_report(Format("%6.1f s  wave %d of %d cleared: checkpoint %d cleared, checkpoint %d offered", m_played, waves,
                        waves, game.currentCheckpoint + 1, game.currentCheckpoint + 2));
        m_offered = true;
    }
    const bool last = game.currentCheckpoint == game.CheckpointCount() - 1;
    const bool spawning = game.spawnManager && game.spawnManager->survivalCanSpawn;
    // The last checkpoint has no successor to offer, so its clearing is recognised by spawning
    // having stopped while the game is still in play.
    if (last && !m_lastCleared && !spawning && game.gameState == GameState::Game) {
        m_report(Format("%6.1f s  wave %d of %d cleared: the last checkpoint cleared", m_played, waves, waves));
        m_lastCleared = true;
    }
    // This has to follow the offer test, which needs the old index.
    if (game.currentCheckpoint != m_checkpoint) {
        m_report(Format("%6.1f s  moving to checkpoint %d \"%s\"", m_played, game.currentCheckpoint + 1,
                        NameOf(game, game.currentCheckpoint).c_str()));
        m_checkpoint = game.currentCheckpoint;
    }
    // The start line waits until checkpoint mode is over and play has resumed, then m_offered is
    // cleared for the next offer.
    if (m_offered && !game.inCheckpointMode && game.gameState == GameState::Game) {
        m_offered = false;
        ReportCheckpointStart(game);
    }
    // Summed frame times can fall just short of a multiple of ten: 9.999999 s gives 0.9999999,
    // which would truncate to 0, and the small addition lifts it to 1.
    const int tens = static_cast<int>(m_played / 10.0 + 1e-6);
    if (tens <= m_reportedTens || !UnderWay(game)) return;
    m_reportedTens = tens;
    const WaveData* run = game.CurrentRun();
    const Gun* gun = game.Player() ? game.Player()->ActiveGun() : nullptr;
    const std::string weapon = gun ? gun->gameObject().name() + " " + std::to_string(gun->Ammo()) : "glove";
    m_report(Format("%6.1f s  score %d  lives %d  kills %d  checkpoint %d  weapon %s", m_played, run ? run->score : 0,
                    run ? run->lives : 0, m_kills, game.currentCheckpoint + 1, weapon.c_str()));
}

SurvivalResult SurvivalAutoplayRun::Outcome() const {
    SurvivalResult result;
    const Game* game = Game::instance.get();
    const bool finished = game && game->guiManager && game->guiManager->currentSurvivalIndex() == kFinishedScreen;
    // Still playing here means the time cap was reached or the run record was gone.
    if (m_playing) {
        result.end = SurvivalResult::End::NotFinished;
    } else {
        result.end = finished ? SurvivalResult::End::Finished : SurvivalResult::End::Died;
    }
    result.score = m_lastRun.score;
    result.kills = m_kills;
    // The saved record dates from before the fatal frame and may still show a life, so a death
    // reports 0.
    result.lives = result.end == SurvivalResult::End::Died ? 0 : m_lastRun.lives;
    result.time = m_lastRun.timer;
    if (game) {
        result.checkpoint = game->currentCheckpoint;
        result.checkpoints = game->CheckpointCount();
        result.checkpointName = NameOf(*game, game->currentCheckpoint);
        result.unlockedCheckPoints = game->Data.unlockedCheckPoints;
    }
    // An equal score does not count, nor does a run that was stopped before its end.
    result.newHighScore = !m_playing && result.score > m_bestBefore;
    return result;
}

std::string SurvivalAutoplayRun::Describe(const SurvivalResult& result) {
    using End = SurvivalResult::End;
    const char* how = "survival not finished";
    switch (result.end) {
        case End::Finished: how = "survival finished"; break;
        case End::Died: how = "survival over: out of lives"; break;
        case End::NotFinished: break;
        case End::NoSurvival: return "no survival played";
    }
    // Checkpoints are stored from 0 and shown from 1.
    return Format("%s at checkpoint %d of %d \"%s\" after %.1f s: score %d, kills %d, lives %d, %d checkpoints "
                  "unlocked, %s",
                  how, result.checkpoint + 1, result.checkpoints, result.checkpointName.c_str(), result.time,
                  result.score, result.kills, result.lives, result.unlockedCheckPoints,
                  result.newHighScore ? "new high score" : "no new high score");
}
