// The small pictures in front of the names in a list.
#pragma once

enum class Icon { None, Collapsed, Expanded, Home, Drive, Folder, Archive, Document, Floppy, Chip };

inline constexpr float kIconSize = 16;

// An item one line high. What is drawn next follows on the same line, after `gap`.
void Icon_Draw(Icon icon, float gap = 6);
