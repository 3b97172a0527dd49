#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/system/SystemLocale.h"
#include "engine/ui/Text.h"
#include "tests/ui/InterfaceFixture.h"
#include "ui/Localization.h"

namespace uitest {
namespace {

// The interface of a level scene with every screen shown, in a language chosen before the load;
// the environment's language comes back after.
class InterfaceTextsTest : public InterfaceTest {
protected:
    ~InterfaceTextsTest() override {
        engine::sdk::SystemLocale::SetOverride("");
        Localization::Reload();
    }

    void LoadShown(const char* locale, bool survival) {
        engine::sdk::SystemLocale::SetOverride(locale);
        Localization::Reload();
        LoadScene({.survival = survival, .checkpoints = survival ? 3 : 0});
        for (engine::Transform* node : Gui().GetComponentsInChildren<engine::Transform>(true)) {
            node->gameObject().SetActive(true);
        }
        Frames(1);
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const engine::Text* label : Gui().GetComponentsInChildren<engine::Text>(true)) texts.push_back(label->text());
        return texts;
    }
};

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The screens' fixed labels are built while their screens are hidden; each must still read its
// text, not its key, once its screen shows.
TEST_F(InterfaceTextsTest, EveryScreenOfBothLevelScenesReadsInTheChosenLanguage) {
    struct Case {
        const char* locale;
        bool survival;
        const char* title;
    };
    for (const Case& c : {Case{"en_US", false, "Level complete!"}, Case{"de_DE", false, "Level geschafft!"},
                          Case{"en_US", true, "Survival"}, Case{"de_DE", true, "Überleben"}}) {
        SCOPED_TRACE(std::string(c.locale) + (c.survival ? " survival" : " town"));
        LoadShown(c.locale, c.survival);
        const std::vector<std::string> texts = Texts();
        std::vector<std::string> keys;
        for (const std::string& text : texts) {
            if (text.ends_with("-Key")) keys.push_back(text);
        }
        EXPECT_EQ(keys, std::vector<std::string>{});
        EXPECT_TRUE(Holds(texts, c.title));
    }
}

}  // namespace
}  // namespace uitest
