// The test server answers only for files inside its folder, whatever the request path says.
import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { encoding_for, file_for } from "./static_server.mjs";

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

test("a precompressed copy is sent only in an encoding the request accepts", () => {
  const both = () => true;
  const gzip_only = (suffix) => suffix === ".gz";
  const cases = [
    ["gzip, deflate, br", both, "br"],
    ["gzip, deflate, br", gzip_only, "gzip"],
    ["gzip", both, "gzip"],
    ["br;q=0, gzip;q=0.8", both, "gzip"],
    ["BR", both, "br"],
    ["identity", both, null],
    [undefined, both, null],
    ["br", gzip_only, null],
  ];
  for (const [accepted, has_copy, expected] of cases) {
    assert.equal(encoding_for(accepted, has_copy)?.name ?? null, expected, String(accepted));
  }
});
