/*
 * Writes a log message as one JSON object, built by appending to a single string, with both texts
 * passed through AppendJsonString.
 */
#include "services/LogMessage.h"

#include <cstdio>

namespace Tolvane {

namespace {

void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, bytes from 0x80 up are negative and would pass this test
            // without the cast. With it, UTF-8 bytes are copied unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

}  // namespace

std::string LogMessage::ToJson() const {
    std::string json;
    // The fixed text takes 44 characters, quotes included; escapes and longer numbers just make
    // the string grow.
    json.reserve(48 + Message.size() + StackTrace.size());
    json += "{\"Id\":";
    json += std::to_string(Id);
    json += ",\"Type\":";
    json += std::to_string(Type);
    json += ",\"Message\":";
    AppendJsonString(json, Message);
    json += ",\"StackTrace\":";
    AppendJsonString(json, StackTrace);
    json += '}';
    return json;
}

}  // namespace Tolvane
