#pragma once

// Constants the editor's source files share. Private to TSynEdit.
namespace EditorInternals {
// Markers 0..9 are the bookmarks.
inline constexpr int kModifiedMarker = 10;
inline constexpr int kSavedMarker = 11;
inline constexpr int kBookmarkMask = 0x3ff;
inline constexpr int kChangeMask = (1 << kModifiedMarker) | (1 << kSavedMarker);
inline constexpr int kMarkupIndicator = 8;

inline constexpr int kTabWidth = 8;
inline constexpr int kBlockIndent = 2;
}  // namespace EditorInternals
