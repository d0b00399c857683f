/*
 * Draws recorded ImGui commands with a shader program chosen by the kind of triangle. init() must
 * succeed, with GL and ImGui contexts current, before draw(): it builds the programs, uploads the
 * font atlas and gives ImGui its texture name, by which draw() tells atlas commands from pictures.
 * draw() uploads each list, cuts its commands into runs in a reused vector and issues one GL call
 * per run, changing program, blending and texture only when the next run needs it.
 */
#include "platform/gfx/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "platform/gfx/ui_shaders.h"

namespace engine::gfx {

namespace {

// Undoes the cast by which UiPainter stores a GL name in ImGui's texture id.
GLuint textureOf(ImTextureID id) { return GLuint(reinterpret_cast<intptr_t>(id)); }

}  // namespace

UiRenderer::~UiRenderer() {
  if (atlas_) glDeleteTextures(1, &atlas_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

Status UiRenderer::init() {
  // Both arrays follow the order of Kind. The first two kinds share their source and differ only
  // in blending, which draw() sets.
  const char* defines[kKinds] = {"", "", "#define TEXT\n", "#define PICTURE\n"};
  const char* names[kKinds] = {"interface colour", "interface colour", "interface text", "interface picture"};
  for (int k = 0; k < kKinds; ++k)
    if (Status built = programs_[k].build(names[k], shaders::kUiVertex, shaders::kUiFragment, defines[k]); !built)
      return built;

  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows of one-byte pixels can have any length, while GL by default expects each to start on a
  // 4-byte boundary: a width of 510 would be read as 512 and shear the glyphs. The default is
  // restored for other uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(intptr_t(atlas_)));
  io.BackendRendererName = "predator interface";

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
  // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return {};
}

void UiRenderer::use(Kind kind, const float* projection) {
  GlProgram& p = programs_[kind];
  p.use();
  glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, projection);
  // Relies on the order of Kind: kText and those after it sample a texture.
  if (kind >= kText) glUniform1i(p.uniform("uTexture"), 0);
}

void UiRenderer::draw(const ImDrawData& data, int width, int height) {
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Pixels top-down to clip space, column-major.
  const float projection[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
                                (t + b) / (b - t), 0, 1};
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  // -1 matches no kind, so the first run always sets a program and its projection.
  int current = -1;
  GLuint boundTexture = 0;
  bool blending = false;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data,
                 GL_STREAM_DRAW);
    const ImDrawVert* v = list.VtxBuffer.Data;
    const ImDrawIdx* idx = list.IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) continue;  // the game adds none
      const float x0 = std::max(cmd.ClipRect.x - l, 0.0f), y0 = std::max(cmd.ClipRect.y - t, 0.0f);
      const float x1 = std::min(cmd.ClipRect.z - l, float(width)), y1 = std::min(cmd.ClipRect.w - t, float(height));
      // Clipped-away commands are dropped here, which also keeps negative sizes from glScissor,
      // where they are an error.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL counts scissor rows from the bottom: in a height of 600, a clip from 100 to 150 starts
      // at 450 and is 50 high.
      glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
      const GLuint texture = textureOf(cmd.TextureId);
      runs_.clear();
      if (texture != atlas_) {
        runs_.push_back({kPicture, cmd.IdxOffset, cmd.ElemCount});
      } else {
        for (unsigned i = cmd.IdxOffset, end = cmd.IdxOffset + cmd.ElemCount; i + 3 <= end; i += 3) {
          const ImDrawVert &p0 = v[idx[i]], &p1 = v[idx[i + 1]], &p2 = v[idx[i + 2]];
          // Exact comparison works because plain shapes copy this coordinate unchanged.
          const auto plain = [&](const ImDrawVert& p) { return p.uv.x == white.x && p.uv.y == white.y; };
          const auto opaque = [](const ImDrawVert& p) { return (p.col >> IM_COL32_A_SHIFT & 0xFF) == 0xFF; };
          const Kind kind = !(plain(p0) && plain(p1) && plain(p2))   ? kText
                            : opaque(p0) && opaque(p1) && opaque(p2) ? kOpaque
                                                                     : kPlain;
          // Only neighbouring triangles merge, which keeps the drawing order: opaque, opaque,
          // text, opaque becomes three runs of 6, 3 and 3 indices.
          if (!runs_.empty() && runs_.back().kind == kind)
            runs_.back().count += 3;
          else
            runs_.push_back({kind, i, 3});
        }
      }
      for (const Run& run : runs_) {
        if (int(run.kind) != current) use(run.kind, projection), current = run.kind;
        const bool blend = run.kind != kOpaque;
        if (blend != blending) (blend ? glEnable : glDisable)(GL_BLEND), blending = blend;
        if (run.kind >= kText && texture != boundTexture) glBindTexture(GL_TEXTURE_2D, texture), boundTexture = texture;
        glDrawElements(GL_TRIANGLES, GLsizei(run.count), kIndexType,
                       reinterpret_cast<const void*>(uintptr_t(run.first) * sizeof(ImDrawIdx)));
      }
    }
  }
  // Clears obey the scissor, so leaving it on would confine a later glClear to the last clip
  // rectangle.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine::gfx
