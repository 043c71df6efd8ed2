/*
 * Compiles two shaders, links them into a program and looks up its uniforms by name. The
 * constructor throws on the first failure, so a finished object holds a linked program. use must
 * come before set, because glUniform writes to the program in use.
 */
#include "shader_program.hpp"

#include <stdexcept>
#include <string>

namespace eng::render {

namespace {
GLuint compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}
} // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program_ = GlProgram(glCreateProgram());
    glAttachShader(program_.get(), vs);
    glAttachShader(program_.get(), fs);
    glLinkProgram(program_.get());
    // Only marks the shaders for deletion; they live on until the program that holds them goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_.get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
}

GLint ShaderProgram::uniform(const char* name) const {
    auto it = uniforms_.find(std::string_view(name));
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_.get(), name);
    // A -1 is stored as well, so a missing name asks the driver once; glUniform ignores -1.
    uniforms_.emplace(name, location);
    return location;
}

} // namespace eng::render
