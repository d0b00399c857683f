#include "platform/gfx/controls_panel.h"

#include <imgui.h>

namespace engine::gfx {

void ControlsPanel::apply(KeyBindings bindings) {
  mapper_.setBindings(bindings);
  std::string error;
  message_ = saveBindings(file_, bindings, error) ? "Saved." : "Not saved: " + error;
}

bool ControlsPanel::takeKey(const std::string& key) {
  if (!open_) return false;
  if (!listening_) {
    if (key != "Escape") return false;
    toggle();
    return true;
  }
  Slot s = *listening_;
  listening_.reset();
  if (key == "Escape") {
    message_ = "Cancelled.";
    return true;
  }
  KeyBindings b = mapper_.bindings();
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
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f),
                          ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(440, 0), ImGuiCond_Appearing);
  bool keepOpen = true;
  if (!ImGui::Begin("Controls", &keepOpen, ImGuiWindowFlags_NoCollapse)) {
    ImGui::End();
    return;
  }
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
        std::string label = (waiting ? std::string("press a key") : key.empty() ? std::string("-") : key) + "##" +
                            std::string(a.id) + std::to_string(slot);
        if (ImGui::Button(label.c_str(), ImVec2(120, 0))) {
          listening_ = Slot{a.action, slot};
          conflict_.reset();
          message_ = "Press a key for " + std::string(a.label) + " (Escape cancels).";
        }
      }
    }
    ImGui::EndTable();
  }
  if (conflict_) {
    ImGui::TextWrapped("\"%s\" is already used by %s.", conflict_->key.c_str(), actionInfo(conflict_->holder).label.data());
    if (ImGui::Button("Swap")) {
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
  if (!keepOpen) toggle();
}

}  // namespace engine::gfx
