// Plays back the game the tool wrote into this page. Every field, clearing and
// score comes from that record, worked out by the program's engine; the script
// only draws it.
"use strict";
(() => {
  const record = JSON.parse(document.getElementById("replay-data").textContent);
  const rows = record.rows;
  const first = record.first;
  const moves = record.moves;
  const last = first + moves.length;
  // A jump plays on from the nearest position kept at every this many moves.
  const KEYFRAME_MOVES = 64;
  // Playing shows this many passes of a cascade, then its end: a cascade cut
  // off at the refill cap has thousands.
  const MOST_PASSES_SHOWN = 40;
  // Below this many moves a second, playing shows every phase of a move.
  const FASTEST_WITH_PHASES = 10;

  const byId = (id) => document.getElementById(id);
  // A place of the field: the square, a mark shown while a phase points at
  // it, and the jewel, drawn from the picture's definitions.
  function place(attributes, square, x, y) {
    const make = (name, properties) => {
      const element = document.createElementNS("http://www.w3.org/2000/svg", name);
      for (const [key, value] of Object.entries(properties)) element.setAttribute(key, value);
      return element;
    };
    const group = make("g", attributes);
    group.append(
      make("use", { href: `#square-${square}`, x, y }),
      make("rect", { class: "mark", x: x + 2, y: y + 2, width: record.cell - 4, height: record.cell - 4 }),
      make("use", { class: "piece", href: "#jewel-0", x, y }),
    );
    byId("field").append(group);
    return group;
  }
  const cells = [];
  const nexts = [];
  for (let column = 0; column < record.columns; ++column) {
    const x = record.margin + column * record.cell;
    if (record.next[column] >= 0) nexts[column] = place({ class: "next", "data-col": column }, "next-space", x, record.margin);
    for (let row = 0; row < rows; ++row) {
      const square = record.start[column][row] === "x" ? "rock" : "space";
      const y = record.fieldTop + row * record.cell;
      cells[column * rows + row] = place({ class: "cell", "data-col": column, "data-row": row }, square, x, y);
    }
  }

  // A position: every cell as a letter (a kind's digit, "." empty, "x" rock),
  // column after column, each column's next jewel (-1: none), the score and
  // the points of the move that led to it.
  const copyOf = (p) => ({ cells: p.cells.slice(), next: p.next.slice(), score: p.score, points: p.points });
  const startPosition = () => ({
    cells: record.start.join("").split(""),
    next: record.next.slice(),
    score: record.startScore,
    points: record.startPoints,
  });

  // A move is [line, cell, other cell, passes, cut off]; a pass is [score
  // after its clearing, cells cleared, columns refilled as [column, its cells
  // from the top, next jewel or -1]].
  function exchange(p, move) {
    [p.cells[move[1]], p.cells[move[2]]] = [p.cells[move[2]], p.cells[move[1]]];
  }
  function clear(p, pass) {
    for (const index of pass[1]) p.cells[index] = ".";
    p.score = pass[0];
  }
  function refill(p, pass) {
    for (const [column, top, next] of pass[2]) {
      for (let row = 0; row < top.length; ++row) p.cells[column * rows + row] = top[row];
      if (next >= 0) p.next[column] = next;
    }
  }
  function refilledCells(pass) {
    const indices = [];
    for (const [column, top] of pass[2]) for (let row = 0; row < top.length; ++row) indices.push(column * rows + row);
    return indices;
  }
  function playWhole(p, move) {
    const before = p.score;
    exchange(p, move);
    for (const pass of move[3]) {
      clear(p, pass);
      refill(p, pass);
    }
    p.points = p.score - before;
  }

  const keyframes = [];
  {
    const p = startPosition();
    for (let index = 0; index <= moves.length; ++index) {
      if (index % KEYFRAME_MOVES === 0) keyframes.push(copyOf(p));
      if (index < moves.length) playWhole(p, moves[index]);
    }
  }
  function positionAfter(movesPlayed) {
    const index = movesPlayed - first;
    const p = copyOf(keyframes[Math.floor(index / KEYFRAME_MOVES)]);
    for (let k = index - (index % KEYFRAME_MOVES); k < index; ++k) playWhole(p, moves[k]);
    return p;
  }

  // The phases of a move: the two cells marked, exchanged, then for each pass
  // the cells its clearing takes, their emptying, and the fall and refill.
  function phasesOf(move) {
    const passes = move[3];
    const phases = [
      { marks: [move[1], move[2]], look: "swapped", act: () => {} },
      { marks: [move[1], move[2]], look: "swapped", act: (p) => exchange(p, move) },
    ];
    const shown = Math.min(passes.length, MOST_PASSES_SHOWN);
    for (let k = 0; k < shown; ++k) {
      const pass = passes[k];
      const of = `pass ${k + 1} of ${passes.length}`;
      phases.push({ marks: pass[1], look: "clearing", text: `${of}: ${pass[1].length} cells clear`, act: () => {} });
      phases.push({ marks: pass[1], look: "emptied", text: `${of}: cleared`, act: (p) => clear(p, pass) });
      if (pass[2].length > 0)
        phases.push({ marks: refilledCells(pass), look: "refilled", text: `${of}: fall and refill`, act: (p) => refill(p, pass) });
    }
    if (shown < passes.length)
      phases.push({ marks: [], look: "", text: `${passes.length - shown} passes more`, act: () => {} });
    return phases;
  }

  let shown = first; // moves played in the settled position last shown
  let current = positionAfter(first);
  let animation = null; // the move being played phase by phase
  let playing = false;
  let timer = null;
  let marked = [];
  const drawnCells = [];
  const drawnNext = [];

  function kindName(letter) {
    return letter === "." ? "empty" : letter === "x" ? "rock" : letter;
  }
  function drawPlace(element, kind) {
    element.dataset.kind = kindName(kind);
    if (kind >= "0" && kind <= "9") element.lastChild.setAttribute("href", `#jewel-${kind}`);
  }
  function draw(p, movesPlayed, marks, look, text) {
    for (let index = 0; index < p.cells.length; ++index) {
      if (drawnCells[index] !== p.cells[index] && cells[index]) drawPlace(cells[index], p.cells[index]);
      drawnCells[index] = p.cells[index];
    }
    p.next.forEach((kind, column) => {
      if (drawnNext[column] !== kind && nexts[column]) drawPlace(nexts[column], String(kind));
      drawnNext[column] = kind;
    });
    for (const element of marked) element.classList.remove("swapped", "clearing", "emptied", "refilled");
    marked = marks.map((index) => cells[index]);
    for (const element of marked) element.classList.add(look);
    byId("move").textContent = movesPlayed;
    byId("score").textContent = p.score;
    byId("points").textContent = p.points;
    byId("phase").textContent = text;
    const slider = byId("slider");
    slider.value = movesPlayed;
    if (document.activeElement !== byId("jump")) byId("jump").value = movesPlayed;
    const [left, right] = record.chart;
    const x = left + ((right - left) * (movesPlayed - first)) / Math.max(1, moves.length);
    byId("marker").setAttribute("x1", x);
    byId("marker").setAttribute("x2", x);
  }

  function settledText(movesPlayed) {
    if (movesPlayed === first) return movesPlayed === 0 ? "the settled first field" : `the field after ${first} moves`;
    const move = moves[movesPlayed - first - 1];
    const passes = move[3].length;
    const text = `move ${movesPlayed}: ${move[0]}, ${passes} ${passes === 1 ? "pass" : "passes"}`;
    return move[4] ? `${text}, cut off at the refill cap: the game ends here` : text;
  }

  function goTo(movesPlayed) {
    movesPlayed = Math.min(last, Math.max(first, movesPlayed));
    if (animation === null && movesPlayed === shown + 1) playWhole(current, moves[shown - first]);
    else if (animation !== null || movesPlayed !== shown) current = positionAfter(movesPlayed);
    shown = movesPlayed;
    animation = null;
    draw(current, shown, [], "", settledText(shown));
    if (!playing) {
      try {
        history.replaceState(null, "", `#move=${shown}`);
      } catch (error) {
        // A page opened where the address cannot change still plays.
      }
    }
  }

  function nextPhase() {
    if (animation === null) {
      const move = moves[shown - first];
      animation = { move, phases: phasesOf(move), at: -1, position: copyOf(current) };
    }
    animation.at += 1;
    if (animation.at === animation.phases.length) {
      goTo(shown + 1);
      return;
    }
    const phase = animation.phases[animation.at];
    phase.act(animation.position);
    animation.position.points = animation.position.score - current.score;
    const line = `move ${shown + 1}: ${animation.move[0]}`;
    draw(animation.position, shown + 1, phase.marks, phase.look, phase.text ? `${line}, ${phase.text}` : line);
  }

  const speed = () => +byId("speed").value;
  function tick() {
    timer = null;
    if (!playing) return;
    if (shown === last) {
      pause();
      return;
    }
    if (speed() < FASTEST_WITH_PHASES) nextPhase();
    else goTo(shown + 1);
    // A one-pass move has five phases.
    timer = setTimeout(tick, speed() < FASTEST_WITH_PHASES ? 200 / speed() : 1000 / speed());
  }
  function play() {
    if (shown === last) goTo(first);
    playing = true;
    byId("play").textContent = "pause";
    if (timer === null) tick();
  }
  function stop() {
    playing = false;
    byId("play").textContent = "play";
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }
  // A move paused in its phases is shown played.
  function pause() {
    const target = animation === null ? shown : shown + 1;
    stop();
    goTo(target);
  }
  const togglePlay = () => (playing ? pause() : play());
  function jump(movesPlayed) {
    stop();
    goTo(movesPlayed);
  }
  // Back from within a move's phases is the field before that move.
  function step(by) {
    jump(by > 0 ? shown + 1 : animation !== null ? shown : shown - 1);
  }

  const actions = {
    first: () => jump(first),
    back: () => step(-1),
    play: togglePlay,
    forward: () => step(1),
    last: () => jump(last),
  };
  for (const [id, action] of Object.entries(actions)) {
    byId(id).addEventListener("click", (event) => {
      action();
      // A clicked button keeps no focus, so that space goes on playing and pausing.
      if (event.detail > 0) event.currentTarget.blur();
    });
  }
  const changeSpeed = (by) => {
    const list = byId("speed");
    list.selectedIndex = Math.min(list.options.length - 1, Math.max(0, list.selectedIndex + by));
  };
  const keys = {
    " ": actions.play,
    ArrowLeft: actions.back,
    ArrowRight: actions.forward,
    Home: actions.first,
    End: actions.last,
    "+": () => changeSpeed(1),
    "-": () => changeSpeed(-1),
  };
  document.addEventListener("keydown", (event) => {
    // The number field and the speed list keep their keys, the slider all but space.
    const keepsKey = event.target.closest("input, select") && !(event.target.id === "slider" && event.key === " ");
    if (keepsKey || event.altKey || event.ctrlKey || event.metaKey) return;
    const action = keys[event.key];
    if (!action) return;
    event.preventDefault();
    action();
  });
  // Space has played or paused already: a focused button must not take it as a click too.
  document.addEventListener("keyup", (event) => {
    if (event.key === " " && event.target.closest("button")) event.preventDefault();
  });
  byId("slider").addEventListener("input", (event) => jump(+event.target.value));
  byId("jump").addEventListener("change", (event) => jump(+event.target.value));
  byId("chart").addEventListener("click", (event) => {
    const chart = byId("chart");
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(chart.getScreenCTM().inverse());
    const [left, right] = record.chart;
    jump(first + Math.round(((point.x - left) / (right - left)) * moves.length));
  });
  const moveInAddress = () => {
    const found = /move=(\d+)/.exec(location.hash);
    return found ? +found[1] : first;
  };
  window.addEventListener("hashchange", () => jump(moveInAddress()));

  // Drawn at once, so that a page opened at #move=N shows that move when it has loaded.
  goTo(moveInAddress());
})();
