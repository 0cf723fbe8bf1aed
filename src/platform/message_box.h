// Boxes that tell or ask the user something and wait for the answer. They may be opened from
// anywhere: before the window exists, or in the middle of drawing a page. The text also goes to
// standard error.
#pragma once

#include <functional>
#include <string>

enum class MessageKind { Warning, Error, Question };

struct Message {
  std::string caption;
  std::string text;
  MessageKind kind = MessageKind::Warning;
};

// A box with an OK button.
void MessageBox_Show(const std::string& caption, const std::string& text,
                     MessageKind kind = MessageKind::Warning);

// A box with Yes and No buttons; true for Yes.
bool MessageBox_Ask(const std::string& caption, const std::string& text);

// When set, it gets each message in the user's place and gives the answer.
inline std::function<bool(const Message&)> g_messageBoxHook;
