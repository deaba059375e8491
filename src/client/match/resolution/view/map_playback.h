#pragma once
// The match module's one road to its 3D playback, without the playback's own headers.

namespace brellum::platform {
class Injector;
}

namespace brellum::client::match::resolution {

/// Maps the playback of the match module's 3D scene unless one is mapped or the scene is off.
void mapMatchPlayback(platform::Injector& injector);

} // namespace brellum::client::match::resolution
