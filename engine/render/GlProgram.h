// A linked GLSL program and its uniforms by name.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; the error names the program and quotes the driver's log.
    Result<void> Build(const std::string& name, const char* vertexSource,
                       const char* fragmentSource);
    void Use() const { glUseProgram(mProgram); }
    GLint Uniform(const char* name);

    void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
    void Set(const char* name, const Vector2& v) { glUniform2f(Uniform(name), v.x, v.y); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(const char* name, const Vector4& v) { glUniform4f(Uniform(name), v.x, v.y, v.z, v.w); }
    void Set(const char* name, const Matrix4& m);
    void Set(const char* name, const glm::mat3& m);

private:
    GLuint mProgram = 0;
    std::unordered_map<std::string, GLint> mUniforms;
};

}  // namespace engine
