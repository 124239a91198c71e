// A software render target (a surface, no display) and pixel probes for the window's tests.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/CanvasViewport.h"

// Owns both handles, so copying is deleted. When the surface can't be made, both pointers stay
// null; check renderer before drawing or probing.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    SoftwareTarget(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it goes first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Color Pixel(int x, int y) const {
        // SDL may still hold queued draw commands; without the flush the surface could show an
        // older state.
        SDL_RenderFlush(renderer);
        SDL_Color c{0, 0, 0, 0};
        // A point off the surface reads as transparent black.
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
        // The pitch counts bytes, so the row is found with a byte pointer before the cast to
        // 32-bit pixels.
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The pixel at a canvas point.
    SDL_Color At(engine::Vec2 canvasPoint) const {
        engine::Vec2 p = engine::CanvasViewport::Fit(surface->w, surface->h).ToPixels(canvasPoint);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// Compares channel by channel, bounds included; alpha is not compared.
inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
