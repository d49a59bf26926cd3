#pragma once
// A GL program for the batched renderer. Every program shares the renderer's vertex layout:
// the vertex shader gets aPos (stage pixels), aTex (u, v, q) and aColor (premultiplied), and
// hands the fragment shader the varyings vTex and vColor; the texture of the batch is uTex.
// Sources are GLSL ES 1.00 bodies without a #version line.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class ShaderProgram {
 public:
  // An empty vertex source means the renderer's standard one.
  explicit ShaderProgram(std::string fragment, std::string vertex = "");
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links on first use (GL context current). False on error; see error().
  bool build();
  bool ok() const { return id_ != 0; }
  const std::string& error() const { return error_; }
  unsigned id() const { return id_; }

  // Uniform values, applied when the renderer binds the program. Set them before handing the
  // program to Renderer::setProgram: the renderer draws pending quads when the program is set.
  void setFloat(const std::string& name, float v);
  void setVec2(const std::string& name, float x, float y);
  void setVec4(const std::string& name, float x, float y, float z, float w);
  void setMat4(const std::string& name, const float m[16]);  // column-major
  void setFloatArray(const std::string& name, const float* v, int n);  // float name[n], n <= 16

  // Used by the renderer: makes the program current and uploads its uniforms.
  void use(const float screen[4]);

  // The standard fragment shader: texture times vertex colour; q <= 0 marks a solid quad.
  static const char* standardFragment();
  // The standard one for quads that are all textured without perspective (q = 1).
  static const char* texturedFragment();
  // The precision, sampler and varyings every fragment shader here starts with.
  static const char* fragmentPrelude();
  static const char* standardVertex();

 private:
  struct Value {
    int count;  // 1, 2, 4 or 16 floats, or the length of a float array
    bool array = false;
    float v[16];
    int location = -2;  // -2: not looked up yet
  };
  std::string fragment_, vertex_;
  std::map<std::string, Value> values_;
  unsigned id_ = 0;
  uint64_t gen_ = 0;
  int screenLoc_ = -1, texLoc_ = -1;
  bool failed_ = false;
  std::string error_;
};

}  // namespace eng
