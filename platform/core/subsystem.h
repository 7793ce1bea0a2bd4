// Engine modules that take part in the frame (physics, rendering, input, audio, widgets).
#pragma once

namespace eng {

class Engine;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame(Engine&) {}            ///< first thing in a frame: read input
    virtual void FixedStep(Engine&, float) {}      ///< after the components' physics-step moment
    virtual void Render(Engine&) {}                ///< after late frame ticks
    virtual void BeforeGui(Engine&) {}             ///< before the components' GUI pass
    virtual void AfterGui(Engine&) {}              ///< after it (widgets)
    virtual void EndFrame(Engine&) {}              ///< after end-of-frame routines (present)
    virtual void SceneUnloading(Engine&) {}        ///< before a scene's objects go away
};

}  // namespace eng
