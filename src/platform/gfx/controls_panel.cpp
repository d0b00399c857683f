/*
 * Shows the key bindings in an ImGui window and changes them. A click on a slot sets listening_,
 * the next key arrives through takeKey(), and it ends in apply() or in a conflict_ that draw()
 * puts to the player. The two are never set together. Changes are made on a copy of the bindings,
 * which reaches the mapper and the settings only through apply().
 */
#include "platform/gfx/controls_panel.h"

#include <imgui.h>

#include <iterator>
#include <utility>

namespace engine::gfx {

namespace {

/// The game's own look for the panel: the menus' blue buttons, a dark
/// rounded card, the title bar in the title's sand-and-gold.
class GameStyle {
 public:
  // Pushes onto ImGui's style stacks and pops in the destructor, so draw() can return early
  // without leaving its look on other windows.
  GameStyle() {
    const std::pair<ImGuiCol, ImVec4> colours[] = {
        {ImGuiCol_WindowBg, {0.07f, 0.09f, 0.14f, 0.96f}},  {ImGuiCol_TitleBg, {0.85f, 0.55f, 0.15f, 1}},
        {ImGuiCol_TitleBgActive, {0.93f, 0.62f, 0.18f, 1}}, {ImGuiCol_Button, {0.15f, 0.45f, 0.8f, 1}},
        {ImGuiCol_ButtonHovered, {0.22f, 0.55f, 0.92f, 1}}, {ImGuiCol_ButtonActive, {0.1f, 0.35f, 0.65f, 1}},
        {ImGuiCol_TableRowBgAlt, {1, 1, 1, 0.05f}},         {ImGuiCol_Separator, {1, 0.85f, 0.25f, 0.5f}},
        {ImGuiCol_Border, {1, 0.85f, 0.25f, 0.6f}},         {ImGuiCol_Text, {0.97f, 0.96f, 0.92f, 1}},
    };
    for (auto [id, c] : colours) ImGui::PushStyleColor(id, c);
    colours_ = int(std::size(colours));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(18, 14));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10, 8));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2);
  }
  ~GameStyle() {
    // Must equal the number of PushStyleVar calls above; the colours count themselves from their
    // table.
    ImGui::PopStyleVar(6);
    ImGui::PopStyleColor(colours_);
  }
  GameStyle(const GameStyle&) = delete;
  GameStyle& operator=(const GameStyle&) = delete;

 private:
  int colours_ = 0;
};

}  // namespace

void ControlsPanel::apply(KeyBindings bindings) {
  // The mapper comes first, so the new keys work at once even when saving them fails; the message
  // then gives the error.
  mapper_.setBindings(bindings);
  Status saved = settings_.replaceBindings(bindings);
  message_ = saved ? "Saved." : "Not saved: " + saved.error();
}

bool ControlsPanel::takeKey(const std::string& key) {
  if (!open_) return false;
  if (!listening_) {
    if (key != "Escape") return false;
    toggle();
    return true;
  }
  Slot s = *listening_;
  // The wait ends before the key is judged, so after a refused key the player has to click the
  // slot again.
  listening_.reset();
  if (key == "Escape") {
    message_ = "Cancelled.";
    return true;
  }
  KeyBindings b = mapper_.bindings();
  // Tried on the copy: an invalid key or one in use leaves the mapper's bindings as they were.
  RebindResult r = b.rebind(s.action, s.slot, key);
  if (r.outcome == RebindOutcome::InvalidKey) {
    message_ = key.empty() ? "That key cannot be bound." : "\"" + key + "\" cannot be bound.";
  } else if (r.outcome == RebindOutcome::Conflict) {
    conflict_ = Conflict{s, key, *r.other};
    message_.clear();
  } else {
    apply(b);
  }
  return true;
}

void ControlsPanel::draw() {
  if (!open_) return;
  // Centred by its middle whenever it appears, and free to be dragged after that. The height of 0
  // lets ImGui fit it to the content.
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f),
                          ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(560, 0), ImGuiCond_Appearing);
  GameStyle style;
  bool keepOpen = true;
  if (!ImGui::Begin("Controls", &keepOpen, ImGuiWindowFlags_NoCollapse)) {
    // ImGui wants End() after Begin() even when that returned false.
    ImGui::End();
    return;
  }
  ImGui::SetWindowFontScale(1.25f);
  const KeyBindings& b = mapper_.bindings();
  if (ImGui::BeginTable("bindings", 3, ImGuiTableFlags_RowBg)) {
    for (const ActionInfo& a : actionTable()) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextUnformatted(a.label.data(), a.label.data() + a.label.size());
      for (int slot = 0; slot < kSlotsPerAction; ++slot) {
        ImGui::TableNextColumn();
        bool waiting = listening_ && listening_->action == a.action && listening_->slot == slot;
        std::string key = b.keys(a.action)[slot];
        // ImGui hides what follows "##" but counts it in the widget's id. Without it, two empty
        // slots would both be "-" and clash.
        std::string label = (waiting       ? std::string("press a key")
                             : key.empty() ? std::string("-")
                                           : key) +
                            "##" + std::string(a.id) + std::to_string(slot);
        if (ImGui::Button(label.c_str(), ImVec2(150, 0))) {
          listening_ = Slot{a.action, slot};
          conflict_.reset();
          message_ = "Press a key for " + std::string(a.label) + " (Escape cancels).";
        }
      }
    }
    ImGui::EndTable();
  }
  if (conflict_) {
    ImGui::TextWrapped("\"%s\" is already used by %s.", conflict_->key.c_str(),
                       actionInfo(conflict_->holder).label.data());
    if (ImGui::Button("Swap")) {
      // b refers to the mapper's own bindings, so the swap is made on a copy. conflict_ is cleared
      // only after rebind() has read it.
      KeyBindings next = b;
      next.rebind(conflict_->slot.action, conflict_->slot.slot, conflict_->key, /*swap=*/true);
      conflict_.reset();
      apply(next);
    }
    ImGui::SameLine();
    if (ImGui::Button("Keep")) conflict_.reset(), message_ = "Unchanged.";
  }
  if (!message_.empty()) ImGui::TextWrapped("%s", message_.c_str());
  ImGui::Separator();
  if (ImGui::Button("Reset to defaults")) {
    listening_.reset();
    conflict_.reset();
    apply(KeyBindings::defaults());
  }
  ImGui::SameLine();
  if (ImGui::Button("Close")) keepOpen = false;
  ImGui::End();
  // The title bar's cross and the Close button both arrive here, after the window is finished.
  // toggle() also drops a pending wait or conflict.
  if (!keepOpen) toggle();
}

}  // namespace engine::gfx
