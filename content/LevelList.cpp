/*
 * Turns the packaged JSON level files into SpawnManager::Wave values in two passes over the same
 * files. The first takes a level's designed values and needs no scene. The second fills the
 * schedules, looking up nodes in the running scene and templates among the registered ones, so
 * both must exist before it runs. Each pass parses text into a plain record, checks its ranges and
 * leaves with a ContentError at the first fault. The text check shares the parsing and range code
 * but stops before names are resolved.
 */
#include "content/LevelList.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <string>
#include <unordered_map>

#include "actors/Enemy.h"
#include "actors/NavigationArea.h"
#include "content/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonRecord.h"
#include "game/TemplateProbe.h"

// Outside the unnamed namespace, so that the record reader finds it by the record's type.
// A level file holds a Wave's designed values; its schedule names scene nodes and templates,
// which the town's content resolves.
ENGINE_JSON_RECORD(SpawnManager::Wave, name, instructions, isBossLevel, goal2Stars, goal3Stars, lives,
                   pickupSpawnInterval, pickupSpawnOffset, numParcels, numSnowgun, numDoubleSnowgun, numRocketgun,
                   numShield, numHeart, numBlizzard, numSuperHeart, numIcegun, numDoggie, numSlomo, numTraitor,
                   numLightning)

namespace {

// One schedule entry as the file holds it: scene node and template by name.
struct SpawnPointFile {
    bool spawnAfterDeath = false;
    float deltaTime = 0.0f;
    std::string pos;
    std::string spawnObject;
    std::vector<std::string> popupText;
    bool isTutorial = false;
    std::string tutorialImage;
    float offsetTime = 0.0f;
};
// Stands inside the unnamed namespace because its type does: the same lookup by type that keeps
// the Wave record outside needs this one here.
ENGINE_JSON_RECORD(SpawnPointFile, spawnAfterDeath, deltaTime, pos, spawnObject, popupText, isTutorial,
                   tutorialImage, offsetTime)

struct ScheduleFile {
    // File order is kept, and an entry's index here is the number that error messages give.
    std::vector<SpawnPointFile> spawnPoints;
};
ENGINE_JSON_RECORD(ScheduleFile, spawnPoints)

// The level's file, relative to the packaged data folder.
std::string LevelFile(int index) {
    char name[32];
    // Pads to two digits: index 3 gives "levels/level_03.json". The buffer has room for whatever
    // an int can print: at most 29 characters and the terminator.
    std::snprintf(name, sizeof name, "levels/level_%02d.json", index);
    return name;
}

// The file as messages name it.
std::string LevelPath(int index) { return engine::FileReader::PackagedPath(LevelFile(index)).string(); }

// Parses over a default-constructed record, and puts `where` before the reader's own message so
// that the error names its source.
template <class Record>
Record ParseText(std::string_view text, const std::string& where) {
    Record record;
    std::string error;
    if (!engine::Json::FromJsonOverwrite(text, record, &error)) throw ContentError(where + ": " + error);
    return record;
}

// Reads the file anew on each call, up to the parser's own size limit. A file that can't be read
// and one that can't be parsed both end in a ContentError with the path.
template <class Record>
Record ReadFile(int index) {
    const engine::FileContents file = engine::FileReader::ReadPackaged(LevelFile(index), engine::Json::kMaxBytes);
    if (!file.ok()) throw ContentError("level file " + LevelPath(index) + " " + file.reason);
    return ParseText<Record>(file.bytes, "level file " + LevelPath(index));
}

// The designed ranges: a value outside one would make a level impossible or meaningless.
constexpr double kMaxDelay = 600.0;  // seconds
constexpr double kMaxCount = 1000.0;
constexpr double kMaxGoal = 10000000.0;

// Whole numbers in full ("10000000"), others as the float the field holds ("1e+38", "-0.5").
std::string ShortNumber(double value) {
    // The size limit keeps the cast to long long defined. Infinity equals its own truncation but
    // fails the limit, and NaN fails the equality, so both go on to the float form below.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char text[32];
    // Narrowing to float first gives the short form: a field holding 0.1f prints as "0.1", not
    // with the extra digits of its double. to_chars writes no terminator, so the string is built
    // up to `end`.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    return std::string(text, end);
}

// Throws, naming `where` and the field, when `value` lies outside [low, high].
void RequireRange(const std::string& where, const char* field, double value, double low, double high) {
    // Both bounds are allowed. The test is written for the accepted case so that NaN, which fails
    // each comparison, is refused.
    if (value >= low && value <= high) return;
    throw ContentError(where + ": " + field + " " + ShortNumber(value) + " is outside " + ShortNumber(low) + " to " +
                       ShortNumber(high));
}

// Checks run in the order written and the first failure throws, so a file with several bad numbers
// reports one at a time. Lives start at 1, while the other fields may be 0.
void RequireRanges(const SpawnManager::Wave& wave, const std::string& where) {
    RequireRange(where, "lives", wave.lives, 1, 99);
    RequireRange(where, "goal2Stars", wave.goal2Stars, 0, kMaxGoal);
    RequireRange(where, "goal3Stars", wave.goal3Stars, 0, kMaxGoal);
    RequireRange(where, "pickupSpawnInterval", wave.pickupSpawnInterval, 0, kMaxDelay);
    RequireRange(where, "pickupSpawnOffset", wave.pickupSpawnOffset, 0, kMaxDelay);
    const std::pair<const char*, int> counts[] = {
        {"numParcels", wave.numParcels},     {"numSnowgun", wave.numSnowgun},     {"numDoubleSnowgun", wave.numDoubleSnowgun},
        {"numRocketgun", wave.numRocketgun}, {"numShield", wave.numShield},       {"numHeart", wave.numHeart},
        {"numBlizzard", wave.numBlizzard},   {"numSuperHeart", wave.numSuperHeart}, {"numIcegun", wave.numIcegun},
        {"numDoggie", wave.numDoggie},       {"numSlomo", wave.numSlomo},         {"numTraitor", wave.numTraitor},
        {"numLightning", wave.numLightning},
    };
    for (const auto& [field, count] : counts) RequireRange(where, field, count, 0, kMaxCount);
}

void RequireRanges(const SpawnPointFile& entry, const std::string& where) {
    RequireRange(where, "deltaTime", entry.deltaTime, 0, kMaxDelay);
    RequireRange(where, "offsetTime", entry.offsetTime, 0, kMaxDelay);
}

// The checks that need nothing but the wave itself, shared by the file reader and CheckText so
// that the two can't drift apart.
void RequireDesign(const SpawnManager::Wave& wave, const std::string& where) {
    if (wave.name.empty()) throw ContentError(where + ": the level has no name");
    RequireRanges(wave, where);
}

SpawnManager::Wave ReadLevel(int index) {
    SpawnManager::Wave wave = ReadFile<SpawnManager::Wave>(index);
    RequireDesign(wave, "level file " + LevelPath(index));
    return wave;
}

// Entries count from 0: the first one in the file is "entry 0".
std::string EntryName(const std::string& where, std::size_t entry) { return where + ": entry " + std::to_string(entry); }

bool HasHead(const engine::Template& prefab) {
    return ReadFromTemplate<Enemy>(prefab, false, [](const Enemy& enemy) {
        return Enemy::FindHead(enemy.gameObject()) != nullptr;
    });
}

// What the checks find of a template. Each finding builds a copy of it, and the levels name a
// few templates in hundreds of entries: each is asked once a reading.
struct TemplateFacts {
    bool isEnemy = false;
    // Also false for a template that is no enemy, so it means something only when isEnemy is true.
    bool hasHead = false;
};
using KnownTemplates = std::unordered_map<const engine::Template*, TemplateFacts>;

const TemplateFacts& FactsOf(const engine::Template& prefab, KnownTemplates& known) {
    // Keyed by the template's address. try_emplace reports `fresh` only on the first sight of a
    // template; later entries get the stored answer. The returned reference outlasts later
    // insertions, since an unordered_map doesn't move its elements when it grows.
    const auto [found, fresh] = known.try_emplace(&prefab);
    if (fresh) {
        found->second.isEnemy = TemplateCarries<Enemy>(prefab);
        // The head is looked for only on enemies, which spares other templates a second copy.
        found->second.hasHead = found->second.isEnemy && HasHead(prefab);
    }
    return found->second;
}

// Turns one file entry into a spawn point, or throws at the first name that doesn't resolve: the
// node, then the template, then an enemy's head. The point refers to a node of the running scene,
// so it belongs to that scene and must be resolved again for another.
SpawnManager::SpawnPoint Resolve(const SpawnPointFile& entry, const std::string& where, KnownTemplates& known) {
    engine::GameObject* node = engine::GameObject::Find(entry.pos);
    // The lookup goes by name alone, so a node that exists but carries no NavigationArea is
    // refused too.
    if (!node || !node->GetComponent<NavigationArea>()) {
        throw ContentError(where + ": pos \"" + entry.pos + "\" names no NavigationArea of the scene");
    }
    const engine::Template* prefab = engine::Resources::Load(entry.spawnObject);
    if (!prefab) throw ContentError(where + ": spawnObject \"" + entry.spawnObject + "\" is no registered template");
    // Filled by position: a change to the order of SpawnPoint's members must be followed here.
    SpawnManager::SpawnPoint point{entry.spawnAfterDeath, entry.deltaTime,        &node->transform(), prefab,
                                   entry.popupText,       entry.isTutorial,       entry.tutorialImage,
                                   entry.offsetTime};
    const TemplateFacts& facts = FactsOf(*prefab, known);
    // Stores the finding together with the template it was made for. This comes before
    // ReadSchedules asks the point whether it is an enemy.
    point.probedTemplate = prefab;
    point.probedIsEnemy = facts.isEnemy;
    if (facts.isEnemy && !facts.hasHead) {
        throw ContentError(where + ": enemy template \"" + entry.spawnObject + "\" has no \"head\" node");
    }
    return point;
}

}  // namespace

// Parses the text twice, once for the designed values and once for the schedule. A schedule
// without an enemy passes here, since telling an enemy needs the registered templates.
void LevelList::CheckText(std::string_view text, const std::string& where) {
    RequireDesign(ParseText<SpawnManager::Wave>(text, where), where);
    const ScheduleFile schedule = ParseText<ScheduleFile>(text, where);
    for (std::size_t entry = 0; entry < schedule.spawnPoints.size(); ++entry) {
        RequireRanges(schedule.spawnPoints[entry], EntryName(where, entry));
    }
}

std::vector<SpawnManager::Wave> LevelList::Read() {
    std::vector<SpawnManager::Wave> waves;
    for (int index = 0; index < kLevelCount; ++index) waves.push_back(ReadLevel(index));
    return waves;
}

// A wave's position picks its file: waves[5] is filled from level_05.json, so the list must keep
// the order in which Read returned it. Template findings are shared across the levels for the
// length of the call. After a throw, earlier waves stay filled and the failing one may be partly
// filled.
void LevelList::ReadSchedules(std::vector<SpawnManager::Wave>& waves) {
    KnownTemplates known;
    for (std::size_t index = 0; index < waves.size(); ++index) {
        const std::string path = LevelPath(static_cast<int>(index));
        const ScheduleFile schedule = ReadFile<ScheduleFile>(static_cast<int>(index));
        std::vector<SpawnManager::SpawnPoint>& points = waves[index].spawnPoints;
        // Makes a repeated call replace the old schedule instead of adding to it.
        points.clear();
        bool hasEnemy = false;
        for (std::size_t entry = 0; entry < schedule.spawnPoints.size(); ++entry) {
            const std::string where = EntryName("level file " + path, entry);
            RequireRanges(schedule.spawnPoints[entry], where);
            points.push_back(Resolve(schedule.spawnPoints[entry], where, known));
            hasEnemy = hasEnemy || points.back().IsEnemy();
        }
        // An empty schedule ends here as well, since the loop never ran to set hasEnemy.
        if (!hasEnemy) throw ContentError("level file " + path + ": the level has no enemy");
    }
}
