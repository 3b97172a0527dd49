/*
 * Turns the packaged JSON text into a course and refuses it at the first value that breaks a rule.
 * Read fetches the file and hands its bytes to Parse, which fills the record, checks the lives and
 * then each checkpoint in order, so a course that is returned has passed all of the checks.
 */
#include "content/SurvivalCourse.h"

#include "content/ContentError.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/JsonRecord.h"

ENGINE_JSON_RECORD(SurvivalCourse::Stop, checkPointName, areas, areaDistance, enemies, pickups, numberOfWaves, waveAmount,
                   numberOfHearts, nextSpawnTime, startWithSnowGun)
ENGINE_JSON_RECORD(SurvivalCourse, lives, checkpoints)

namespace {

constexpr const char* kFile = "survival/course.json";

// Both bounds are inclusive. Integers and floats are widened to double: a period of 0.2 stored as
// a float becomes about 0.200000003 and still passes the lower bound of 0.2.
void RequireRange(const std::string& where, const char* field, double value, double low, double high) {
    if (value >= low && value <= high) return;
    throw ContentError(where + ": " + field + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                       " to " + std::to_string(high));
}

// The pickup list is not checked here, so a checkpoint may have none. Template names are only
// tested for presence, not looked up.
void RequireDesign(const SurvivalCourse::Stop& stop, const std::string& where) {
    if (stop.checkPointName.empty()) throw ContentError(where + ": the checkpoint has no name");
    if (stop.enemies.empty()) throw ContentError(where + ": the checkpoint has no enemy template");
    RequireRange(where, "areas", stop.areas, 1, 8);
    RequireRange(where, "areaDistance", stop.areaDistance, 6.0, 30.0);
    RequireRange(where, "numberOfWaves", stop.numberOfWaves, 1, 20);
    RequireRange(where, "waveAmount", stop.waveAmount, 1, 50);
    RequireRange(where, "numberOfHearts", stop.numberOfHearts, 0, 20);
    RequireRange(where, "nextSpawnTime", stop.nextSpawnTime, 0.2, 60.0);
}

}  // namespace

SurvivalCourse SurvivalCourse::Parse(std::string_view text, const std::string& where) {
    SurvivalCourse course;
    std::string error;
    if (!engine::Json::FromJsonOverwrite(text, course, &error)) throw ContentError(where + ": " + error);
    RequireRange(where, "lives", course.lives, 1, 99);
    if (course.checkpoints.empty()) throw ContentError(where + ": the course has no checkpoint");
    // Checkpoints are counted from 0 in messages, so the second one in the file is reported as
    // "checkpoint 1".
    for (std::size_t n = 0; n < course.checkpoints.size(); ++n) {
        RequireDesign(course.checkpoints[n], where + ": checkpoint " + std::to_string(n));
    }
    return course;
}

SurvivalCourse SurvivalCourse::Read() {
    const std::string where = "survival file " + engine::FileReader::PackagedPath(kFile).string();
    const engine::FileContents file = engine::FileReader::ReadPackaged(kFile, engine::Json::kMaxBytes);
    if (!file.ok()) throw ContentError(where + " " + file.reason);
    return Parse(file.bytes, where);
}
