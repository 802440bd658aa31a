#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TextLayout.h"

namespace Platform {

namespace {

constexpr size_t kTextCacheLimit = 1500;

SDL_Color ToSdl(Color c, float alpha, bool grayed) {
  if (grayed) {
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    c = {luma * 0.85f + 0.1f, luma * 0.85f + 0.1f, luma * 0.85f + 0.1f, c.a};
  }
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * std::clamp(t, 0.0f, 1.0f)); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

float ScaleOf(const Affine2D& m) {
  return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

std::vector<Vec2> Outline(const DrawItem& item) {
  const Rect& r = item.rect;
  std::vector<Vec2> points;
  switch (item.shape) {
    case DrawItem::Shape::Rect:
      return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    case DrawItem::Shape::RoundRect: {
      const float radius = std::min({item.radius, r.width / 2, r.height / 2});
      const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                               {r.x + r.width - radius, r.y + r.height - radius},
                               {r.x + radius, r.y + r.height - radius},
                               {r.x + radius, r.y + radius}};
      constexpr int kSteps = 10;
      for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kSteps; ++i) {
          const float angle =
              (-90.0f + 90.0f * corner + 90.0f * i / kSteps) * std::numbers::pi_v<float> / 180;
          points.push_back(
              {centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle)});
        }
      }
      return points;
    }
    case DrawItem::Shape::Ellipse: {
      constexpr int kSteps = 64;
      for (int i = 0; i < kSteps; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / kSteps;
        points.push_back(
            {r.x + r.width / 2 * (1 + std::cos(angle)), r.y + r.height / 2 * (1 + std::sin(angle))});
      }
      return points;
    }
    case DrawItem::Shape::Polygon:
      return item.points;
  }
  return points;
}

// Cairo's pixels are premultiplied; SDL blends straight alpha.
void Unpremultiply(SDL_Surface* surface, bool grayed) {
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  const int count = surface->pitch / 4 * surface->h;
  for (int i = 0; i < count; ++i) {
    const Uint32 p = pixels[i];
    const Uint32 a = p >> 24;
    if (a == 0) continue;
    Uint32 r = ((p >> 16) & 0xFF) * 255 / a;
    Uint32 g = ((p >> 8) & 0xFF) * 255 / a;
    Uint32 b = (p & 0xFF) * 255 / a;
    if (grayed) r = g = b = (r * 77 + g * 151 + b * 28) >> 8;
    pixels[i] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
  }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, texture] : pictures_) SDL_DestroyTexture(texture);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
}

void SdlRenderer::Draw(const DisplayList& list, float scale, SDL_FPoint offset) {
  ++frame_;
  const Affine2D toOutput = Affine2D::Translate(offset.x, offset.y) * Affine2D::Scale(scale, scale);
  for (const DrawItem& item : list.items) {
    const Affine2D toScreen = toOutput * item.transform;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        DrawShape(item, toScreen);
        break;
      case DrawItem::Kind::Image:
        DrawImage(item, toScreen);
        break;
      case DrawItem::Kind::Text:
        DrawText(item, toScreen);
        break;
      case DrawItem::Kind::PushClip:
        PushClip(item, toScreen);
        break;
      case DrawItem::Kind::PopClip:
        PopClip();
        break;
    }
  }
  while (!clips_.empty()) PopClip();
  if (texts_.size() > kTextCacheLimit) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.lastUsed > 120) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void SdlRenderer::FillPolygon(const std::vector<Vec2>& local, const Affine2D& toScreen, SDL_Color top,
                              SDL_Color bottom, float localTop, float localBottom) {
  if (local.size() < 3) return;
  Vec2 centre;
  for (const Vec2& p : local) centre = centre + p;
  centre = centre * (1.0f / static_cast<float>(local.size()));
  const float span = localBottom - localTop;
  auto vertex = [&](Vec2 p) {
    const Vec2 s = toScreen.Apply(p);
    SDL_Vertex v{};
    v.position = {s.x, s.y};
    v.color = Mix(top, bottom, span > 0 ? (p.y - localTop) / span : 0);
    return v;
  };
  std::vector<SDL_Vertex> vertices{vertex(centre)};
  for (const Vec2& p : local) vertices.push_back(vertex(p));
  std::vector<int> indices;
  const int n = static_cast<int>(local.size());
  for (int i = 0; i < n; ++i) {
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::StrokePolygon(const std::vector<Vec2>& local, const Affine2D& toScreen, SDL_Color color,
                                float width) {
  const size_t n = local.size();
  if (n < 2 || width <= 0) return;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = toScreen.Apply(local[i]);
    const Vec2 b = toScreen.Apply(local[(i + 1) % n]);
    const Vec2 d = b - a;
    const float length = d.Length();
    if (length <= 0) continue;
    const Vec2 normal = Vec2{-d.y, d.x} * (width / 2 / length);
    // Each edge runs a little past its ends, so that corners close.
    const Vec2 along = d * (width / 2 / length);
    const Vec2 corners[4] = {a - along + normal, b + along + normal, b + along - normal, a - along - normal};
    const int base = static_cast<int>(vertices.size());
    for (const Vec2& c : corners) vertices.push_back({{c.x, c.y}, color, {0, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::DrawShape(const DrawItem& item, const Affine2D& toScreen) {
  const std::vector<Vec2> outline = Outline(item);
  float top = item.rect.y;
  float bottom = item.rect.y + item.rect.height;
  if (item.shape == DrawItem::Shape::Polygon && !outline.empty()) {
    top = bottom = outline.front().y;
    for (const Vec2& p : outline) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  if (item.fill.a > 0 || (item.gradient && item.fillBottom.a > 0)) {
    FillPolygon(outline, toScreen, ToSdl(item.fill, item.alpha, item.grayed),
                ToSdl(item.gradient ? item.fillBottom : item.fill, item.alpha, item.grayed), top, bottom);
  }
  if (item.outlineWidth > 0 && item.outline.a > 0) {
    StrokePolygon(outline, toScreen, ToSdl(item.outline, item.alpha, item.grayed),
                  item.outlineWidth * ScaleOf(toScreen));
  }
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, const Rect& local, const Affine2D& toScreen,
                                   SDL_Color color) {
  const Vec2 corners[4] = {{local.x, local.y},
                           {local.x + local.width, local.y},
                           {local.x + local.width, local.y + local.height},
                           {local.x, local.y + local.height}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = toScreen.Apply(corners[i]);
    vertices[i] = {{s.x, s.y}, color, uv[i]};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

SDL_Texture* SdlRenderer::Picture(const std::string& resource, int width, int height, bool grayed) {
  const bool svg = resource.ends_with(".svg");
  // A bitmap has one size; an SVG is rasterised at the size drawn.
  const TextureKey key{resource, svg ? width : 0, svg ? height : 0, grayed};
  if (const auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  const std::filesystem::path path = Resources::Locate(resource);
  SDL_Surface* surface = nullptr;
  if (path.empty()) {
    Log::Write("Picture " + resource + " not found");
  } else if (svg) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
      Log::Write("Picture " + resource + " cannot be read: " + (error ? error->message : "?"));
      if (error) g_error_free(error);
    } else {
      cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
      cairo_t* cr = cairo_create(image);
      const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
      if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        Log::Write("Picture " + resource + " cannot be drawn: " + (error ? error->message : "?"));
        if (error) g_error_free(error);
      }
      cairo_destroy(cr);
      cairo_surface_flush(image);
      surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      const unsigned char* source = cairo_image_surface_get_data(image);
      const int stride = cairo_image_surface_get_stride(image);
      for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch, source + row * stride,
                    static_cast<size_t>(width) * 4);
      }
      Unpremultiply(surface, grayed);
      cairo_surface_destroy(image);
      g_object_unref(handle);
    }
  } else {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
      Log::Write("Picture " + resource + " cannot be read: " + IMG_GetError());
    } else {
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (grayed) Unpremultiply(surface, true);
    }
  }
  SDL_Texture* texture = nullptr;
  if (surface != nullptr) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
  }
  pictures_[key] = texture;
  return texture;
}

void SdlRenderer::DrawImage(const DrawItem& item, const Affine2D& toScreen) {
  const float w = toScreen.ApplyVector({item.rect.width, 0}).Length();
  const float h = toScreen.ApplyVector({0, item.rect.height}).Length();
  if (w < 0.5f || h < 0.5f) return;
  // Sizes are rounded up to steps of 8 pixels so that animations reuse a few rasterisations.
  auto bucket = [](float v) { return std::clamp(static_cast<int>(std::ceil(v / 8)) * 8, 8, 2048); };
  SDL_Texture* texture = Picture(item.image, bucket(w), bucket(h), item.grayed);
  if (texture == nullptr) return;
  DrawTexturedQuad(texture, item.rect, toScreen, ToSdl(item.tint, item.alpha, false));
}

SDL_Texture* SdlRenderer::TextTexture(const std::string& text, int pixelSize, bool bold, SDL_Color color,
                                      int outline, SDL_Color outlineColor, int& width, int& height) {
  auto pack = [](SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
  };
  const TextKey key{text, pixelSize, bold, pack(color), outline, pack(outlineColor)};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    width = it->second.width;
    height = it->second.height;
    return it->second.texture;
  }
  TTF_Font* font = fonts_.Face(bold, pixelSize);
  if (font == nullptr) return nullptr;
  const SDL_Color opaque{color.r, color.g, color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), opaque);
  if (surface != nullptr && outline > 0) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* around =
        TTF_RenderUTF8_Blended(font, text.c_str(), {outlineColor.r, outlineColor.g, outlineColor.b, 255});
    TTF_SetFontOutline(font, 0);
    if (around != nullptr) {
      SDL_Rect at{outline, outline, surface->w, surface->h};
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(surface, nullptr, around, &at);
      SDL_FreeSurface(surface);
      surface = around;
    }
  }
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  width = surface->w;
  height = surface->h;
  SDL_FreeSurface(surface);
  texts_[key] = {texture, width, height, frame_};
  return texture;
}

void SdlRenderer::DrawText(const DrawItem& item, const Affine2D& toScreen) {
  const TextBlock& block = item.text;
  const float pxScale = std::max(ScaleOf(toScreen), 0.01f);
  const int outline = static_cast<int>(std::lround(block.outlineWidth * pxScale));
  const SDL_Color outlineColor = ToSdl(block.outline, 1, item.grayed);
  for (const TextLayout::Piece& p : TextLayout::Place(block, item.rect, pxScale, fonts_)) {
    const TextRun& run = *p.run;
    if (!run.image.empty()) {
      const int pw = std::max(1, static_cast<int>(std::ceil(p.box.width * pxScale)));
      const int ph = std::max(1, static_cast<int>(std::ceil(p.box.height * pxScale)));
      if (SDL_Texture* picture = Picture(run.image, pw, ph, item.grayed)) {
        DrawTexturedQuad(picture, p.box, toScreen, ToSdl({1, 1, 1, 1}, item.alpha, false));
      }
      continue;
    }
    int tw = 0, th = 0;
    SDL_Texture* texture = TextTexture(p.text, p.pixelSize, run.bold, ToSdl(run.color, 1, item.grayed),
                                       outline, outlineColor, tw, th);
    if (texture != nullptr) {
      const float o = static_cast<float>(outline) / pxScale;
      DrawTexturedQuad(
          texture, {p.box.x - o, p.box.y - o, tw / pxScale, th / pxScale}, toScreen,
          {255, 255, 255, static_cast<Uint8>(std::clamp(item.alpha * run.color.a, 0.0f, 1.0f) * 255)});
    }
  }
}

void SdlRenderer::PushClip(const DrawItem& item, const Affine2D& toScreen) {
  const Rect& r = item.rect;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                            Vec2{r.x + r.width, r.y + r.height}}) {
    const Vec2 s = toScreen.Apply(corner);
    minX = std::min(minX, s.x);
    minY = std::min(minY, s.y);
    maxX = std::max(maxX, s.x);
    maxY = std::max(maxY, s.y);
  }
  SDL_Rect clip{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                static_cast<int>(std::ceil(maxX - std::floor(minX))),
                static_cast<int>(std::ceil(maxY - std::floor(minY)))};
  if (!clips_.empty()) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&clips_.back(), &clip, &both)) both = {0, 0, 0, 0};
    clip = both;
  }
  clips_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace Platform
