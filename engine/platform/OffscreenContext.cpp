/*
 * Sets up an OpenGL ES 3 context without window or surface and draws into a RenderTarget instead.
 * The constructor obtains the shared display, creates a context and makes it current, and only
 * then builds the target, which needs a current context. Binding, size and pixel reads are passed
 * on to that target without a call to eglMakeCurrent here, so a caller with several contexts must
 * see to it that the right one is current. EGL failures during construction surface as
 * std::runtime_error.
 */
#include "engine/platform/OffscreenContext.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <GLES3/gl3.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

namespace {

// Compares whole space-separated names, since a substring search would also accept a longer name
// that contains the wanted one. A null list, as eglQueryString returns on failure, has no
// extensions.
bool HasExtension(const char* extensions, std::string_view wanted)
{
    std::istringstream names(extensions != nullptr ? extensions : "");
    std::string name;
    while (names >> name) {
        if (name == wanted) {
            return true;
        }
    }
    return false;
}

// eglGetError tells of the thread's latest EGL call, so a check that fails after a successful call
// shows 0x3000, EGL_SUCCESS.
[[noreturn]] void Fail(const std::string& what)
{
    std::ostringstream message;
    message << "offscreen rendering: " << what << " (EGL error 0x" << std::hex << eglGetError() << ")";
    throw std::runtime_error(message.str());
}

EGLDisplay OpenSurfacelessDisplay()
{
    // Client extensions are queried without a display, and before the function lookup:
    // eglGetProcAddress may return a non-null pointer even for an unsupported function.
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        Fail("EGL lacks the surfaceless platform EGL_MESA_platform_surfaceless (is libegl-mesa0 installed?)");
    }
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        Fail("EGL does not provide eglGetPlatformDisplayEXT");
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        Fail("cannot open EGL's surfaceless display");
    }
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        Fail("the surfaceless display cannot make a context current without a surface");
    }
    return display;
}

// One display for the whole process, never terminated: EGL hands every caller the same
// display, so terminating it for one context would pull it from under any other.
EGLDisplay SurfacelessDisplay()
{
    // If opening throws, the static stays uninitialised and the next call tries again.
    static const EGLDisplay display = OpenSurfacelessDisplay();
    return display;
}

EGLContext CreateGles3Context(EGLDisplay display)
{
    // No surface type wanted (0 matches any): frames go to a framebuffer object.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE || configCount == 0) {
        Fail("no EGL configuration renders OpenGL ES 3");
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        Fail("cannot select the OpenGL ES API");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Fail("cannot create an OpenGL ES 3.0 context");
    }
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        eglDestroyContext(display, context);
        Fail("cannot make the OpenGL ES context current");
    }
    return context;
}

} // namespace

OffscreenContext::OffscreenContext(PixelSize size)
    : display_(SurfacelessDisplay()), context_(CreateGles3Context(display_))
{
    try {
        frame_ = std::make_unique<RenderTarget>(size.width, size.height);
    } catch (...) {
        // The destructor doesn't run when the constructor throws, so the context is released here.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        throw;
    }
    BindFramebuffer();
}

OffscreenContext::~OffscreenContext()
{
    // GL objects go while their context is current; then the context itself.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // Left to the member's own destructor, the target would go after this body, when its context
    // is already destroyed.
    frame_.reset();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

PixelSize OffscreenContext::DrawableSize() const
{
    return {frame_->Width(), frame_->Height()};
}

void OffscreenContext::BindFramebuffer()
{
    frame_->Bind();
}

Image OffscreenContext::ReadPixels() const
{
    return frame_->ReadPixels();
}

} // namespace engine
