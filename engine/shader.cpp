/*
 * Builds GL programs on demand and feeds them their uniforms. The setters only store values by
 * name, without touching GL, so they work before a context exists; use() builds if needed, binds
 * the program and uploads what is stored. The program id is tied to the context generation it was
 * made in, and a new context leads to a rebuild from the kept sources.
 */
#include "engine/shader.h"

#include <string>

#include <epoxy/gl.h>

#include <cstring>

#include "engine/gl_context.h"

namespace eng {

namespace {

// uScreen.xy scales and uScreen.zw shifts: with a scale of 0.0025 and a shift of -1, x = 800 lands
// at clip position 1.
const char* kVertex = R"(
attribute vec2 aPos;
attribute vec3 aTex;
attribute vec4 aColor;
uniform vec4 uScreen;
varying vec3 vTex;
varying vec4 vColor;
void main() {
  vTex = aTex;
  vColor = aColor;
  gl_Position = vec4(aPos * uScreen.xy + uScreen.zw, 0.0, 1.0);
}
)";

// What every fragment shader on the renderer's vertex layout starts with.
const char* kPrelude = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTex;
varying vec3 vTex;
varying vec4 vColor;
)";

// The texture is sampled before q decides whether it counts, so the divisor is kept above zero for
// solid quads too. With (u, v) = (0.5, 0.25) and q = 0.5, the sample is taken at (1, 0.5).
const std::string kFragment = std::string(kPrelude) + R"(
void main() {
  vec4 t = texture2D(uTex, vTex.xy / max(abs(vTex.z), 1e-6));
  gl_FragColor = (vTex.z > 0.0 ? t : vec4(1.0)) * vColor;
}
)";

// The same for quads that are all flat textured ones (q = 1): fewer steps a pixel, and the
// same pixels (a division by 1 is exact).
const std::string kTexturedFragment = std::string(kPrelude) + R"(
void main() {
  gl_FragColor = texture2D(uTex, vTex.xy) * vColor;
}
)";

// Returns 0 on failure, with the shader deleted and the log in err, prefixed by its stage.
GLuint compile(GLenum type, const std::string& body, std::string& err) {
  GLuint s = glCreateShader(type);
  std::string src = glctx::shaderSource(body);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    err = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

const char* ShaderProgram::standardFragment() { return kFragment.c_str(); }
const char* ShaderProgram::texturedFragment() { return kTexturedFragment.c_str(); }
const char* ShaderProgram::fragmentPrelude() { return kPrelude; }
const char* ShaderProgram::standardVertex() { return kVertex; }

ShaderProgram::ShaderProgram(std::string fragment, std::string vertex)
    : fragment_(std::move(fragment)), vertex_(vertex.empty() ? std::string(kVertex) : std::move(vertex)) {}

ShaderProgram::~ShaderProgram() {
  // An id from a lost context is not deleted, as the same number may name another program in the
  // current one.
  if (id_ && glctx::live(gen_)) glDeleteProgram(id_);
}

bool ShaderProgram::build() {
  if (id_ && glctx::live(gen_)) return true;
  if (id_) {
    // Made in a context that is gone: build again in the live one.
    id_ = 0;
    // Locations belong to one linked program, so use() must look them up again; the stored values
    // stay.
    for (auto& [_, v] : values_) v.location = -2;
  }
  // A failure is final, which spares compiling a bad source at every use. A missing context is not
  // recorded as one, so a later call can still succeed.
  if (failed_ || !glctx::generation()) return false;
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_, error_);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment_, error_) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    failed_ = true;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Attribute slots take effect only at linking, so they must be bound before it.
  glBindAttribLocation(p, 0, "aPos");
  glBindAttribLocation(p, 1, "aTex");
  glBindAttribLocation(p, 2, "aColor");
  glLinkProgram(p);
  // Attached shaders are only marked here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    error_ = std::string("link: ") + log;
    glDeleteProgram(p);
    failed_ = true;
    return false;
  }
  id_ = p;
  gen_ = glctx::generation();
  screenLoc_ = glGetUniformLocation(p, "uScreen");
  texLoc_ = glGetUniformLocation(p, "uTex");
  return true;
}

void ShaderProgram::setFloat(const std::string& name, float v) {
  auto& e = values_[name];
  e.count = 1;
  e.array = false;
  e.v[0] = v;
}

void ShaderProgram::setVec2(const std::string& name, float x, float y) {
  auto& e = values_[name];
  e.count = 2;
  e.array = false;
  e.v[0] = x;
  e.v[1] = y;
}

void ShaderProgram::setVec4(const std::string& name, float x, float y, float z, float w) {
  auto& e = values_[name];
  e.count = 4;
  e.array = false;
  e.v[0] = x;
  e.v[1] = y;
  e.v[2] = z;
  e.v[3] = w;
}

void ShaderProgram::setMat4(const std::string& name, const float m[16]) {
  auto& e = values_[name];
  e.count = 16;
  e.array = false;
  std::memcpy(e.v, m, sizeof e.v);
}

void ShaderProgram::setFloatArray(const std::string& name, const float* v, int n) {
  auto& e = values_[name];
  // Clamped to the storage of 16 floats: n = 20 keeps the first 16, n = -3 keeps none.
  e.count = n < 0 ? 0 : (n > 16 ? 16 : n);
  e.array = true;
  std::memcpy(e.v, v, sizeof(float) * size_t(e.count));
}

// When the build fails, the program bound before stays current.
void ShaderProgram::use(const float screen[4]) {
  if (!build()) return;
  glUseProgram(id_);
  if (screenLoc_ >= 0) glUniform4f(screenLoc_, screen[0], screen[1], screen[2], screen[3]);
  if (texLoc_ >= 0) glUniform1i(texLoc_, 0);
  for (auto& [name, v] : values_) {
    // A name the program lacks gives -1, which is cached too, so it is looked up once and then
    // skipped.
    if (v.location == -2) v.location = glGetUniformLocation(id_, name.c_str());
    if (v.location < 0) continue;
    // Tested before the count, since an array of 4 floats and a vec4 both have count 4 but need
    // different calls.
    if (v.array) {
      glUniform1fv(v.location, v.count, v.v);
      continue;
    }
    switch (v.count) {
      case 1: glUniform1f(v.location, v.v[0]); break;
      case 2: glUniform2f(v.location, v.v[0], v.v[1]); break;
      case 4: glUniform4f(v.location, v.v[0], v.v[1], v.v[2], v.v[3]); break;
      case 16: glUniformMatrix4fv(v.location, 1, GL_FALSE, v.v); break;
    }
  }
}

}  // namespace eng
