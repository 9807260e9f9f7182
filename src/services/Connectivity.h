#pragma once
// Whether the device can reach a network. Nothing in the game needs one to
// work; the answer only chooses how an offer is made (the offline earnings
// show their pop-up when connected and pay at once when not). The desktop
// is always treated as connected; tests put in a source of their own.

namespace garrison {

class Connectivity {
 public:
  virtual ~Connectivity() = default;
  virtual bool IsConnected() const = 0;

  // The source in use: the one given to Use, else the desktop's.
  static const Connectivity& Current();
  // nullptr goes back to the desktop's source.
  static void Use(const Connectivity* source);
};

// A desktop has no radio to ask; it reports a connection.
class DesktopConnectivity : public Connectivity {
 public:
  bool IsConnected() const override { return true; }
};

// A fixed answer, for tests and for runs that want the offline branch.
class FixedConnectivity : public Connectivity {
 public:
  explicit FixedConnectivity(bool connected) : connected_(connected) {}
  bool IsConnected() const override { return connected_; }

 private:
  bool connected_;
};

}  // namespace garrison
