// A linked GLSL program.
#include "engine/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {

// The length GL reports includes the terminating zero and is 0 when there is no log. The buffer
// therefore holds at least one zeroed char, which reads as an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

// On success the caller owns the shader and must delete it; on failure it is deleted here, after
// its log has been read.
Result<GLuint> Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        return Error{"shader \"" + name + "\" (" +
                     (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     ") does not compile: " + log};
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (mProgram) glDeleteProgram(mProgram);
}

Result<void> GlProgram::Build(const std::string& name, const char* vertexSource,
                              const char* fragmentSource) {
    auto vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    if (!vs) return Error{vs.error()};
    auto fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fs) {
        // The vertex shader compiled but is attached to nothing yet, so this early return has to
        // delete it.
        glDeleteShader(vs.value());
        return Error{fs.error()};
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs.value());
    glAttachShader(mProgram, fs.value());
    glLinkProgram(mProgram);
    // Deleting an attached shader only marks it: GL keeps it until the program goes, so the
    // destructor's single glDeleteProgram releases all three objects.
    glDeleteShader(vs.value());
    glDeleteShader(fs.value());
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(mProgram, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(mProgram, length, nullptr, text.data());
        return Error{"shader \"" + name + "\" does not link: " + std::string(text.data())};
    }
    return {};
}

// Asks the driver once per name and caches the answer, including -1 for a name that is not an
// active uniform. GL silently ignores writes to location -1, so setting such a name does nothing.
GLint GlProgram::Uniform(const char* name) {
    auto it = mUniforms.find(name);
    if (it != mUniforms.end()) return it->second;
    GLint location = glGetUniformLocation(mProgram, name);
    mUniforms.emplace(name, location);
    return location;
}

// glUniform calls write to the program in use, so Use() must come before any Set. GL_FALSE means
// no transposing: glm stores matrices by column, as GL expects.
void GlProgram::Set(const char* name, const Matrix4& m) {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
