#pragma once
// A walk over a DirectX X model (text or binary, plain or compressed) that
// the model reader makes before Assimp reads it. Assimp's X reader sizes its arrays by the counts a file
// declares (vertices, faces and the indices of each face, normals, texture
// coordinates, colours, material indices, skin weights) before it reads one
// element, and in a binary file it goes on reading zeros past the end: one
// count of two billion costs minutes and tens of gigabytes before the load
// fails (in the reader: its whole time limit). The walk reads the file the way the reader does, builds nothing,
// and holds each such count to the bytes that follow it. It also refuses the
// few files that would make the reader itself crash: frames nested deeper
// than its recursion can go, binary strings of 2 GiB or more, numbers read
// after a token that jumped past the end, compressed files whose blocks
// would have it reserve gigabytes.
#include <cstddef>
#include <cstdint>

namespace orvo::sdl {

enum class XCheck {
  fits,          // read to its end; every count fits in the bytes after it
  refused,       // a count asks for more than the file holds, or the reader would overrun
  leftToReader,  // the walk stopped where the reader itself gives up; the counts before it fit
};

// True when `bytes` start with the X signature "xof ".
bool looksLikeX(const std::uint8_t* bytes, std::size_t size);

// Walks the whole X file in `bytes`. Only `refused` is a reason to keep the
// file from the reader: the walk stops rather than guess wherever the file
// leaves the reader's own path, so that no file the reader takes is refused.
XCheck checkXCounts(const std::uint8_t* bytes, std::size_t size);

}  // namespace orvo::sdl
