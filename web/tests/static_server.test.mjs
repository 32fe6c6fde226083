// The test server answers only for files inside its folder, whatever the request path says.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { file_for } from "./static_server.mjs";

test("request paths resolve inside the served folder or not at all", () => {
  const folder = path.resolve("/srv/site");
  const cases = [
    ["/", "/srv/site/index.html"],
    ["/probe.js?v=2", "/srv/site/probe.js"],
    ["/a/b/../c.wasm", "/srv/site/a/c.wasm"],
    ["/a%20b.data", "/srv/site/a b.data"],
    ["/../secret", "/srv/site/secret"],
    ["/%2e%2e/%2e%2e/etc/passwd", "/srv/site/etc/passwd"],
    ["/..%2fsecret", "/srv/site/secret"],
    ["/%zz", null],
  ];
  for (const [request, expected] of cases) {
    assert.equal(file_for(folder, request), expected, request);
  }
});
