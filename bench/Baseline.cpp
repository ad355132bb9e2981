// The baseline of the sprite scene: the same window, the same N moving 32 x 32
// alpha-blended quads, drawn the fastest way the context offers (one draw per frame
// with the state set once), and nothing of the engine. Its frame time is what the
// engine's is compared with. Prints one result line in the scenes' format on standard
// error.
//
//   bench_baseline --sprites N [--warmup S] [--seconds S] [--texture data/ball.png]
//                  [--draw arrays|buffer|immediate]
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <png.h>
#include <time.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Defined when linked with CountingAllocator.cpp (bench_baseline_counting).
extern "C" unsigned long long bench_allocation_count(void) __attribute__((weak));

namespace {

constexpr int kWidth = 640, kHeight = 480, kSize = 32;

double Seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The scene's Park-Miller generator, so that both start from the same places.
double Random(long long* seed) {
  *seed = (*seed * 16807) % 2147483647;
  return static_cast<double>(*seed) / 2147483647.0;
}

struct Ball {
  double x, y, vx, vy;
};

std::vector<Ball> MakeBalls(int n) {
  long long seed = 12345;
  std::vector<Ball> balls(n);
  for (Ball& b : balls) {
    b.x = Random(&seed) * (kWidth - kSize);
    b.y = Random(&seed) * (kHeight - kSize);
    b.vx = Random(&seed) * 4 - 2;
    b.vy = Random(&seed) * 4 - 2;
  }
  return balls;
}

void Step(Ball* b) {
  double x = b->x + b->vx, y = b->y + b->vy;
  if (x < 0 || x > kWidth - kSize) b->vx = -b->vx, x += 2 * b->vx;
  if (y < 0 || y > kHeight - kSize) b->vy = -b->vy, y += 2 * b->vy;
  b->x = x;
  b->y = y;
}

GLuint LoadTexture(const char* path) {
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return 0;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
  GLuint id = 0;
  glEnable(GL_TEXTURE_2D);
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.data());
  glDisable(GL_TEXTURE_2D);
  return id;
}

// The window's initial state, as the engine sets it.
void InitState() {
  glEnable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glFrontFace(GL_CW);
  glViewport(0, 0, kWidth, kHeight);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// How the frame's quads reach OpenGL, each as one draw per frame with the state set
// once: kArrays from client arrays, kBuffer from a buffer object refilled every frame,
// kImmediate inside one Begin/End. On llvmpipe the three measured alike, within the
// noise (docs/performance.md); client arrays, which the engine's batch uses, are the
// default.
enum class Draw { kArrays, kBuffer, kImmediate };
Draw gDraw = Draw::kArrays;

// One corner: texture coordinates and the window pixel.
struct Vertex {
  GLfloat u, v, x, y;
};

// The frame's corners; its capacity is kept from frame to frame.
std::vector<Vertex> gVertices;
GLuint gBuffer = 0;

void SendQuads() {
  const GLsizei count = static_cast<GLsizei>(gVertices.size());
  if (gDraw == Draw::kImmediate) {
    glBegin(GL_QUADS);
    for (const Vertex& v : gVertices) {
      glTexCoord2f(v.u, v.v);
      glVertex2f(v.x, v.y);
    }
    glEnd();
    return;
  }
  const char* base = reinterpret_cast<const char*>(gVertices.data());
  if (gDraw == Draw::kBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, gBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), base, GL_STREAM_DRAW);
    base = nullptr;
  }
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
  glDrawArrays(GL_QUADS, 0, count);
  if (gDraw == Draw::kBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The same quads as the sprite scene's, drawn with the state a sprite sets: texture
// bound with nearest magnification (and minification), white, clamped while drawing.
void DrawFrame(GLuint texture, std::vector<Ball>* balls) {
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glTranslatef(-1, 1, -1);
  glScalef(2.0f / kWidth, -2.0f / kHeight, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gVertices.clear();
  for (Ball& b : *balls) {
    Step(&b);
    // The script space is the window here, so the scaling is the identity.
    int x1 = static_cast<int>(static_cast<float>(b.x)), y1 = static_cast<int>(static_cast<float>(b.y));
    int x2 = static_cast<int>(static_cast<float>(b.x + kSize - 1)) + 1,
        y2 = static_cast<int>(static_cast<float>(b.y + kSize - 1)) + 1;
    float left = static_cast<float>(x1), top = static_cast<float>(y1);
    float right = static_cast<float>(x2), bottom = static_cast<float>(y2);
    gVertices.insert(gVertices.end(),
                     {{0, 0, left, top}, {1, 0, right, top}, {1, 1, right, bottom}, {0, 1, left, bottom}});
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The quads are never minified (32 pixels for 32 texels), so the minification filter
  // may be the magnification one, which spares the rasteriser the level of detail.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glColor4f(1, 1, 1, 1);
  glEnable(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  SendQuads();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glDisable(GL_TEXTURE_2D);
}

bool PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int sprites = 1000;
  double warmup = 2, seconds = 5;
  std::string texture_path = "data/ball.png";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--sprites")
      sprites = atoi(argv[i + 1]);
    else if (flag == "--warmup")
      warmup = atof(argv[i + 1]);
    else if (flag == "--seconds")
      seconds = atof(argv[i + 1]);
    else if (flag == "--texture")
      texture_path = argv[i + 1];
    else if (flag == "--draw" && std::string(argv[i + 1]) == "arrays")
      gDraw = Draw::kArrays;
    else if (flag == "--draw" && std::string(argv[i + 1]) == "buffer")
      gDraw = Draw::kBuffer;
    else if (flag == "--draw" && std::string(argv[i + 1]) == "immediate")
      gDraw = Draw::kImmediate;
    else {
      fprintf(stderr, "unknown flag %s\n", argv[i]);
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                        kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  InitState();
  gVertices.reserve(static_cast<size_t>(sprites) * 4);
  if (gDraw == Draw::kBuffer) glGenBuffers(1, &gBuffer);
  GLuint texture = LoadTexture(texture_path.c_str());
  if (texture == 0) {
    fprintf(stderr, "cannot load %s\n", texture_path.c_str());
    return 1;
  }

  std::vector<Ball> balls = MakeBalls(sprites);
  double first = Seconds(CLOCK_MONOTONIC), started = 0, cpu0 = 0;
  long frames = 0;
  unsigned long long allocations0 = 0;
  bool measuring = false;
  while (PumpEvents()) {
    DrawFrame(texture, &balls);
    SDL_GL_SwapWindow(window);
    double t = Seconds(CLOCK_MONOTONIC);
    if (!measuring) {
      if (t - first < warmup) continue;
      measuring = true;
      started = t;
      cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      if (bench_allocation_count) allocations0 = bench_allocation_count();
      continue;
    }
    ++frames;
    double wall = t - started;
    if (wall < seconds) continue;
    double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    fprintf(
        stderr,
        "result scene=baseline frames=%ld seconds=%.3f fps=%.2f frame_ms=%.4f cpu_ms=%.4f cpu_seconds=%.3f "
        "cpu_percent=%.1f sprites=%d",
        frames, wall, frames / wall, wall * 1000 / frames, cpu * 1000 / frames, cpu, 100 * cpu / wall,
        sprites);
    if (bench_allocation_count) {
      fprintf(stderr, " allocs_per_frame=%.3f",
              static_cast<double>(bench_allocation_count() - allocations0) / static_cast<double>(frames));
    }
    fprintf(stderr, "\n");
    break;
  }
  glDeleteTextures(1, &texture);
  if (gBuffer != 0) glDeleteBuffers(1, &gBuffer);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
