#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "gl_handle.hpp"

namespace eng::render {

// A linked vertex + fragment program; a compile or link error throws with the driver's text.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);

    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name) const; // cached; -1 when the driver dropped it

    void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) const { glUniform2fv(uniform(name), 1, &v.x); }
    void set(const char* name, const glm::vec3& v) const { glUniform3fv(uniform(name), 1, &v.x); }
    void set(const char* name, const glm::vec4& v) const { glUniform4fv(uniform(name), 1, &v.x); }
    void set(const char* name, const glm::mat4& m) const { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GlProgram program_;
    mutable std::map<std::string, GLint, std::less<>> uniforms_;
};

} // namespace eng::render
