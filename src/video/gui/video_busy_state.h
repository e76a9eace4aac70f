#pragma once

namespace shiliu::ui {
class Form;
}

namespace shiliu {

// The parse button's busy state: the loading picture shown, the caption "正在 解 析 中",
// the four result labels cleared and the button disabled, so that no second parse can
// start while one runs.
void ShowParseBusy(ui::Form& form);

// Back to idle: caption "一 键 解 析", button enabled, loading picture hidden. Any thread.
void RestoreParseIdle(ui::Form& form);

// Whether no parse runs, neither a single link's nor a queue's: the button shows its idle
// caption (a queue keeps it enabled under "停止队列", so being enabled does not tell).
bool ParseIdle(const ui::Form& form);

}  // namespace shiliu
