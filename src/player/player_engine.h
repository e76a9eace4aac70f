#pragma once

#include <QRect>
#include <QtPlugin>
#include <memory>
#include <string>

class QWidget;

namespace shiliu {

// The media engine behind one PlayerControl. The engine on Qt Multimedia lives in a module
// of its own that is loaded on the first player (player_module.h), so that the program
// starts without the media libraries; only this interface is shared between the two.
// Used from the user-interface thread only; no call waits for the media backend.
class PlayerEngine {
 public:
  virtual ~PlayerEngine() = default;

  // The picture area, as PlayerControl describes it.
  virtual void create(QWidget* parent, QRect rect) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool isShown() const = 0;

  // Replaces what is played by url and starts playing; an empty url only stops.
  virtual void play(const std::string& url) = 0;
  // Plays each video `loops` times in a row (at least 1).
  virtual void setLoops(int loops) = 0;
  virtual void stop() = 0;

  // What the player is doing, in PlayerControl::status()'s words.
  virtual std::string status() const = 0;
};

// What the player module exports: a maker of engines.
class PlayerEngineFactory {
 public:
  virtual ~PlayerEngineFactory() = default;
  virtual std::unique_ptr<PlayerEngine> createEngine() = 0;
};

}  // namespace shiliu

#define SHILIU_PLAYER_ENGINE_FACTORY_IID "shiliu.PlayerEngineFactory/1"
Q_DECLARE_INTERFACE(shiliu::PlayerEngineFactory, SHILIU_PLAYER_ENGINE_FACTORY_IID)
