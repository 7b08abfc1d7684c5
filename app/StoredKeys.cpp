// placeholder until the key catalogue lands
namespace app { int placeholder() { return 0; } }
