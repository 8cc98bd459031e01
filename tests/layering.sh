#!/usr/bin/env bash
# Fails when a layer includes what it must not: the game and the SDK see only engine headers,
# and the engine never sees the game.
set -u
root=${1:-.}
status=0
bad=$(grep -rnE '#include *[<"](GLFW/|GL/|GLES|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|sqlite3|emscripten)' \
  "$root/game" "$root/sdk" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "game/sdk include third-party headers:"; echo "$bad"; status=1
fi
bad=$(grep -rnE '#include *[<"](game|sdk|app)/' "$root/engine" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "engine includes game headers:"; echo "$bad"; status=1
fi
[ $status -eq 0 ] && echo "layering ok"
exit $status
