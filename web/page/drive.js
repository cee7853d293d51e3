// Drive C in the browser's own storage: the folder /C of the module's file
// system, mounted on IndexedDB.  The folder is read from storage before the
// interpreter starts and written back whenever the interpreter waits for a
// key (SAVE, CLOSE and the rest have then finished), so what a session wrote
// is there after a reload.  Files can be uploaded into it and downloaded.
'use strict';

class TarnDrive {
  constructor(folder) {
    this.folder = folder;
    this.module = null;
    this.syncing = false;
    this.again = false;
    this.idleWaiters = [];
    this.written = '';
    this.onChange = () => {};
  }

  // The folder's names, sizes and times: what a write to storage would
  // change.
  signature() {
    return this.files().map(({ name, size, mtime }) => `${name}/${size}/${mtime}`).join('|');
  }

  // Writes the folder back when something in it changed since the last
  // write (called at every wait for a key, so it must be cheap when nothing
  // did).
  saveIfChanged() {
    if (this.module && this.signature() !== this.written) this.save();
  }

  // Mounts the folder and reads it from storage before the module runs.
  attach(module) {
    this.module = module;
    const FS = module.FS;
    FS.mkdir(this.folder);
    FS.mount(FS.filesystems.IDBFS, {}, this.folder);
    module.addRunDependency('drive-c');
    FS.syncfs(true, (err) => {
      if (err) console.warn('drive C could not be read from storage', err);
      module.removeRunDependency('drive-c');
      this.written = this.signature();
      this.onChange();
    });
  }

  // Writes what changed back to storage; calls made while a write is under
  // way are folded into one more write after it.
  save() {
    if (!this.module) return;
    this.written = this.signature();
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    this.module.FS.syncfs(false, (err) => {
      if (err) console.warn('drive C could not be written to storage', err);
      this.syncing = false;
      if (this.again) {
        this.again = false;
        this.save();
        return;
      }
      const waiters = this.idleWaiters;
      this.idleWaiters = [];
      for (const w of waiters) w();
      this.onChange();
    });
  }

  // Resolves once everything written so far is in storage.
  idle() {
    if (!this.syncing) return Promise.resolve();
    return new Promise((resolve) => this.idleWaiters.push(resolve));
  }

  files() {
    const FS = this.module.FS;
    const names = [];
    for (const name of FS.readdir(this.folder)) {
      if (name === '.' || name === '..') continue;
      const st = FS.stat(`${this.folder}/${name}`);
      if (FS.isFile(st.mode)) names.push({ name, size: st.size, mtime: st.mtime.getTime() });
    }
    return names.sort((a, b) => (a.name < b.name ? -1 : 1));
  }

  read(name) {
    return this.module.FS.readFile(`${this.folder}/${name}`);
  }

  // Stores an uploaded file under `driveName` (the 8.3 name in upper case),
  // replacing a file of the same name in any spelling.
  write(driveName, bytes) {
    const FS = this.module.FS;
    for (const { name } of this.files()) {
      if (name.toUpperCase() === driveName && name !== driveName) FS.unlink(`${this.folder}/${name}`);
    }
    FS.writeFile(`${this.folder}/${driveName}`, bytes);
    this.save();
  }
}

window.TarnDrive = TarnDrive;
