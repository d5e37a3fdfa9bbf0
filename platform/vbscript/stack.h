#pragma once

namespace vbscript {

// Whether the parser and the interpreter may recurse further. It measures the thread's stack instead of
// counting levels, so it also holds for recursion through objects and other scripts, and in builds with
// large frames. Half of the stack is left for the objects that a script calls.
bool HasStackRoom();

}  // namespace vbscript
