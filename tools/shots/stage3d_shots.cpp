// The 3D stadium: each of the nine stadiums from the match camera with the grid, the ball and two
// teams standing on their cells, and a close view turned round the field (the sprites turn with
// the camera).

#include "shots.h"
#include "stadium_scene.h"

#include "platform/render.h"
#include "platform/scene3d.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace brellum::shots {
namespace {

void stadiums(Shots& shots) {
    if (!platform::scene3d::View3D::available()) {
        std::fprintf(stderr, "brellum-shots: no 3D pictures, OpenGL cannot start (%s)\n",
                     platform::scene3d::View3D::unavailableReason().c_str());
        return;
    }
    for (const auto& name : tools::StadiumScene::stadiums()) {
        tools::StadiumScene scene(shots.loop, shots.root);
        scene.show(name);
        std::string file = name;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        scene.aim(270, 40, 18);
        scene.frame();
        shots.save(*platform::renderStage(scene.stage(), 1024, 600), "stadium-" + file);
        scene.aim(245, 28, 28, -500, 0);
        scene.frame();
        shots.save(*platform::renderStage(scene.stage(), 1024, 600), "stadium-" + file + "-turned");
    }
}

const bool registered = add("stage3d", stadiums);

} // namespace
} // namespace brellum::shots
