#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/opengl/internal/EglContext.h"
#include "engine/opengl/internal/GLProgram.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine::opengl {
namespace {

bool Linked(const GLProgram& program) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
}

class ShaderFallback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = EglContext::Create(error);
        ASSERT_TRUE(context) << error;
    }

    std::unique_ptr<EglContext> context;
};

TEST_F(ShaderFallback, EveryVariantOfTheSceneShaderBuildsOnItsOwn) {
    ScenePrograms programs;
    std::set<GLuint> ids;
    for (unsigned features = 0; features < 8; ++features) {
        const GLProgram& program = programs.Get(features);
        EXPECT_TRUE(Linked(program));
        ids.insert(program.id());
    }
    EXPECT_EQ(ids.size(), 8u);
}

TEST_F(ShaderFallback, AShaderThatDoesNotCompileIsReportedOnceAndThePlainOneDrawsInstead) {
    test::LogCapture log;
    ScenePrograms programs("this is not a shader");
    const GLProgram& first = programs.Get(ScenePrograms::Textured | ScenePrograms::Lit);
    EXPECT_TRUE(Linked(first));
    for (unsigned features = 0; features < 8; ++features) EXPECT_EQ(&programs.Get(features), &first) << features;
    EXPECT_EQ(&programs.Get(ScenePrograms::Textured | ScenePrograms::Lit), &first);
    const auto errors = std::count_if(log.messages().begin(), log.messages().end(),
                                      [](const LogMessage& message) { return message.type == LogType::Error; });
    ASSERT_EQ(errors, 1);
    const std::string& report = log.messages().back().text;
    EXPECT_NE(report.find("did not compile"), std::string::npos) << report;
    EXPECT_GT(report.size(), report.find('\n') + 1) << "the compiler's output follows: " << report;
    EXPECT_GE(first.color, 0) << "the plain shader takes the material's colour";
}

}  // namespace
}  // namespace engine::opengl
